#pragma once
// Message boxes that can be held back: while held, a box is answered with its first button and
// not shown. Predict mode makes the next press aside to know its answer, and the student must
// not see that press's box before answering. A window puts these between the boxes it notes
// for its recording and the boxes it shows, so the record keeps the box the press showed.

#include "host.h"

class HeldBoxes final : public MessageBoxes {
public:
    explicit HeldBoxes(MessageBoxes& shown) : shown_(shown) {}

    BoxAnswer showBox(const std::string& text, const std::string& title, BoxIcon icon,
                      BoxButtons buttons, const std::string& detail) override {
        if (!held) return shown_.showBox(text, title, icon, buttons, detail);
        return buttons == BoxButtons::YesNoCancel ? BoxAnswer::Yes : BoxAnswer::Ok;
    }

    bool held = false;

private:
    MessageBoxes& shown_;
};
