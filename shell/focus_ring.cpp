/*
 * Draws a frame around the focused control as an overlay on the area it was given. Each focus
 * change in the application reaches ring, which picks the control and moves the event filter to
 * it; follow then places the overlay, and does so again when the control moves or the zoom
 * changes.
 */
#include "focus_ring.h"

#include <QApplication>
#include <QEvent>
#include <QPainter>

#include "zoom.h"

FocusRing::FocusRing(QWidget* area, Zoom& zoom) : QWidget(area), zoom_(zoom) {
    setObjectName("FocusRing");
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    hide();
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) { ring(now); });
    connect(&zoom, &Zoom::changed, this, &FocusRing::follow);
}

void FocusRing::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    int t = thickness();
    QColor colour = palette().color(QPalette::Active, QPalette::Highlight);
    QRect r = rect();
    painter.fillRect(r.left(), r.top(), r.width(), t, colour);
    // QRect's bottom() is the last row inside: at height 20 and thickness 2 it is 19, so the band
    // starts at 18.
    painter.fillRect(r.left(), r.bottom() - t + 1, r.width(), t, colour);
    painter.fillRect(r.left(), r.top(), t, r.height(), colour);
    painter.fillRect(r.right() - t + 1, r.top(), t, r.height(), colour);
}

// The ringed control may move or grow (the zoom, the editor raising itself).
bool FocusRing::eventFilter(QObject* watched, QEvent* event) {
    if (watched == ringed_ && (event->type() == QEvent::Move || event->type() == QEvent::Resize ||
                               event->type() == QEvent::ZOrderChange))
        follow();
    return QWidget::eventFilter(watched, event);
}

void FocusRing::ring(QWidget* focused) {
    if (ringed_) ringed_->removeEventFilter(this);
    // A pane's editor has the focus inside its frame: ring the whole pane.
    while (focused && focused->parentWidget() && focused->parentWidget()->focusProxy() == focused)
        focused = focused->parentWidget();
    // isAncestorOf is false for the area itself and for widgets in other windows, so neither gets
    // a ring.
    ringed_ = focused && parentWidget()->isAncestorOf(focused) ? focused : nullptr;
    if (ringed_) ringed_->installEventFilter(this);
    follow();
}

void FocusRing::follow() {
    if (!ringed_ || !ringed_->isVisible()) return hide();
    // mapTo needs the area to be an ancestor of the control, which ring has checked.
    QRect around(ringed_->mapTo(parentWidget(), QPoint(0, 0)), ringed_->size());
    // With a thickness of 2, a control of 100 by 30 gets a ring of 104 by 34.
    setGeometry(around.adjusted(-thickness(), -thickness(), thickness(), thickness()));
    show();
    raise();
    update();
}

int FocusRing::thickness() const { return zoom_.scaled(2); }
