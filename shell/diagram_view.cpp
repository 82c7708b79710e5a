#include "diagram_view.h"

#include <QApplication>
#include <QScrollBar>
#include <QWheelEvent>

namespace {

constexpr double ZoomStep = 1.25;

}  // namespace

DiagramView::DiagramView(QGraphicsScene* scene, QWidget* parent)
    : QGraphicsView(scene, parent), shownTextScale_(textScale()) {
    scale(shownTextScale_, shownTextScale_);
    setRenderHint(QPainter::Antialiasing);
    setTransformationAnchor(QGraphicsView::AnchorUnderMouse);
    setDragMode(QGraphicsView::ScrollHandDrag);
    setBackgroundBrush(Qt::white);
    // A press changes a few items far apart (a row and a column, a path of edges): one
    // rectangle around them repaints faster than a region of many.
    setViewportUpdateMode(QGraphicsView::BoundingRectViewportUpdate);
}

void DiagramView::zoomIn() { scale(ZoomStep, ZoomStep); }
void DiagramView::zoomOut() { scale(1 / ZoomStep, 1 / ZoomStep); }
void DiagramView::fit() { fitInView(sceneRect(), Qt::KeepAspectRatio); }

double DiagramView::textScale() const {
    return font().pointSizeF() / QApplication::font().pointSizeF();
}

void DiagramView::changeEvent(QEvent* event) {
    QGraphicsView::changeEvent(event);
    if (event->type() != QEvent::FontChange) return;
    // What stood at the top left corner stays there, as a page's top does when its text grows.
    QPointF corner = mapToScene(0, 0);
    double now = textScale();
    setTransformationAnchor(QGraphicsView::NoAnchor);  // not where the mouse happens to be
    scale(now / shownTextScale_, now / shownTextScale_);
    setTransformationAnchor(QGraphicsView::AnchorUnderMouse);
    shownTextScale_ = now;
    QPoint moved = mapFromScene(corner);
    horizontalScrollBar()->setValue(horizontalScrollBar()->value() + moved.x());
    verticalScrollBar()->setValue(verticalScrollBar()->value() + moved.y());
}

void DiagramView::wheelEvent(QWheelEvent* event) {
    if (!(event->modifiers() & Qt::ControlModifier)) {
        QGraphicsView::wheelEvent(event);
        return;
    }
    if (event->angleDelta().y() > 0)
        zoomIn();
    else if (event->angleDelta().y() < 0)
        zoomOut();
    event->accept();
}
