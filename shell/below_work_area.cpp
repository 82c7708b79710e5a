/*
 * Stacks lines without gaps between them and hides itself once none of them is shown.
 */
#include "below_work_area.h"

#include <QVBoxLayout>
#include <algorithm>

#include "zoom.h"

BelowWorkArea::BelowWorkArea(QWidget* parent, Zoom& zoom, int width) : QWidget(parent) {
    setObjectName("BelowWorkArea");
    auto* stack = new QVBoxLayout(this);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->setSpacing(0);
    setFixedWidth(zoom.scaled(width));
    connect(&zoom, &Zoom::changed, this,
            [this, &zoom, width] { setFixedWidth(zoom.scaled(width)); });
    hide();
}

void BelowWorkArea::add(QWidget* line) {
    line->hide();
    layout()->addWidget(line);
    lines_.push_back(line);
}

void BelowWorkArea::setShown(QWidget* line, bool shown) {
    line->setVisible(shown);
    // isHidden() asks for the line's own setting; isVisible() would be false for each line while
    // the stack itself is hidden, and the stack could then never open.
    setVisible(std::ranges::any_of(lines_, [](QWidget* each) { return !each->isHidden(); }));
}
