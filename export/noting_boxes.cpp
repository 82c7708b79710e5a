#include "noting_boxes.h"

BoxAnswer NotingBoxes::showBox(const std::string& text, const std::string& title, BoxIcon icon,
                               BoxButtons buttons) {
    noted_.push_back({text, title, icon, buttons});
    return shown_.showBox(text, title, icon, buttons);
}

std::vector<ShownBox> NotingBoxes::take() {
    std::vector<ShownBox> taken;
    taken.swap(noted_);
    return taken;
}
