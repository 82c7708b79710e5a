#include "diagram_view.h"

#include <QWheelEvent>

namespace {

constexpr double ZoomStep = 1.25;

}  // namespace

DiagramView::DiagramView(QGraphicsScene* scene, QWidget* parent) : QGraphicsView(scene, parent) {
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
