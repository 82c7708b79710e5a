#pragma once
// Message boxes without a window: each box is recorded and answered at once, by default
// with its first button (the default button of every box the core shows).

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "host.h"

struct ShownBox {
    std::string text;
    std::string title;
    BoxIcon icon;
    BoxButtons buttons;
    std::string detail;  // the informative text below it, often empty
};

// Boxes noted on their way to the user, which the recording of a run takes press by press.
class NotedBoxes {
public:
    virtual std::vector<ShownBox> takeNoted() = 0;  // the boxes shown since the last take

protected:
    ~NotedBoxes() = default;
};

class HeadlessBoxes : public MessageBoxes, public NotedBoxes {
public:
    BoxAnswer showBox(const std::string& text, const std::string& title, BoxIcon icon,
                      BoxButtons buttons, const std::string& detail = {}) override;
    std::vector<ShownBox> takeNoted() override;

    std::vector<ShownBox> shown;
    std::deque<BoxAnswer> answers;  // taken in order; when empty, the first button
    // Called while the box is open: a recording made after the fact cannot tell "box, then
    // reset" from "reset, then box".
    std::function<void(const ShownBox&)> whileOpen;

private:
    std::vector<ShownBox> noted_;
};
