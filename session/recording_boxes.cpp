/*
 * Answers boxes without a user: each is noted in `shown`, offered to whileOpen, then answered from
 * the front of the queue, or with Yes or Ok once that is empty.
 */
#include "recording_boxes.h"

BoxAnswer RecordingBoxes::showBox(const std::string& text, const std::string& title,
                                  BoxIcon icon, BoxButtons buttons) {
    shown.push_back({text, title, icon, buttons});
    if (whileOpen) whileOpen(shown.back());
    if (!answers.empty()) {
        BoxAnswer answer = answers.front();
        answers.pop_front();
        return answer;
    }
    return buttons == BoxButtons::YesNoCancel ? BoxAnswer::Yes : BoxAnswer::Ok;
}
