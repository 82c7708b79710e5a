#pragma once
// The core's message boxes as Qt message boxes, modal to the main window. Before a box opens
// the window catches up, so that the box stands over the state that caused it.

#include <functional>

#include "host.h"

class QWidget;

class QtMessageBoxes : public MessageBoxes {
public:
    QtMessageBoxes(QWidget* owner, std::function<void()> beforeShow)
        : owner_(owner), beforeShow_(std::move(beforeShow)) {}

    BoxAnswer showBox(const std::string& text, const std::string& title, BoxIcon icon,
                      BoxButtons buttons, const std::string& detail = {}) override;

private:
    QWidget* owner_;
    std::function<void()> beforeShow_;
};
