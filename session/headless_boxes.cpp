/*
 * Each box goes into two logs, one that stays and one that takeNoted empties, before it is
 * answered.
 */
#include "headless_boxes.h"

BoxAnswer HeadlessBoxes::showBox(const std::string& text, const std::string& title, BoxIcon icon,
                                 BoxButtons buttons, const std::string& detail) {
    shown.push_back({text, title, icon, buttons, detail});
    noted_.push_back(shown.back());
    // Runs before the answer is picked, so the callback can still queue one for this box.
    if (whileOpen) whileOpen(shown.back());
    if (!answers.empty()) {
        BoxAnswer answer = answers.front();
        answers.pop_front();
        return answer;
    }
    return buttons == BoxButtons::YesNoCancel ? BoxAnswer::Yes : BoxAnswer::Ok;
}

std::vector<ShownBox> HeadlessBoxes::takeNoted() {
    std::vector<ShownBox> taken;
    taken.swap(noted_);
    return taken;
}
