/*
 * Notes each box before passing it on, and hands the notes over by a swap that leaves the list
 * empty for the next press.
 */
#include "noting_boxes.h"

BoxAnswer NotingBoxes::showBox(const std::string& text, const std::string& title, BoxIcon icon,
                               BoxButtons buttons, const std::string& detail) {
    noted_.push_back({text, title, icon, buttons, detail});
    return shown_.showBox(text, title, icon, buttons, detail);
}

std::vector<ShownBox> NotingBoxes::takeNoted() {
    std::vector<ShownBox> taken;
    taken.swap(noted_);
    return taken;
}
