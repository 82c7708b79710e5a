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

    // Boxes open to the right of this widget (the Parse Stack), or of its window where the
    // screen has room, so that it stays in view.
    void standBeside(QWidget* widget) { beside_ = widget; }

private:
    void place(QWidget& box) const;

    QWidget* owner_;
    QWidget* beside_ = nullptr;
    std::function<void()> beforeShow_;
};
