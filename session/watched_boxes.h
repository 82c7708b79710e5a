#pragma once
// Message boxes passed on to the ones shown, a watcher told of each just before it opens: the
// window's list of messages hears every box, whichever part of the program shows it.

#include <functional>
#include <string>
#include <utility>

#include "headless_boxes.h"

class WatchedBoxes : public MessageBoxes {
public:
    WatchedBoxes(MessageBoxes& shown, std::function<void(const ShownBox&)> watcher)
        : shown_(shown), watcher_(std::move(watcher)) {}

    BoxAnswer showBox(const std::string& text, const std::string& title, BoxIcon icon,
                      BoxButtons buttons, const std::string& detail) override {
        watcher_({text, title, icon, buttons, detail});
        return shown_.showBox(text, title, icon, buttons, detail);
    }

private:
    MessageBoxes& shown_;
    std::function<void(const ShownBox&)> watcher_;
};
