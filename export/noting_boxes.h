#pragma once
// Message boxes passed on to the window's own and noted on the way, so that a recorded press
// keeps the boxes it showed.

#include <vector>

#include "headless_boxes.h"

class NotingBoxes : public MessageBoxes, public NotedBoxes {
public:
    explicit NotingBoxes(MessageBoxes& shown) : shown_(shown) {}

    BoxAnswer showBox(const std::string& text, const std::string& title, BoxIcon icon,
                      BoxButtons buttons, const std::string& detail) override;

    std::vector<ShownBox> takeNoted() override;

private:
    MessageBoxes& shown_;
    std::vector<ShownBox> noted_;
};
