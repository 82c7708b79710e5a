#include "grid_view.h"

#include <QPainter>
#include <QScrollBar>

#include "grid_scene.h"

GridView::GridView(GridScene* grid, QWidget* parent) : DiagramView(grid, parent), grid_(grid) {
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

// The headings cover the view's left and top edges, so the room they take is kept with it.
void GridView::showCell(int row, int column) {
    QRectF cell = grid_->cellRect(row, column);
    ensureVisible(cell.adjusted(-grid_->headingsWidth(), -grid_->headingsHeight(), 0, 0), 20, 20);
}

void GridView::drawForeground(QPainter* painter, const QRectF&) {
    QPointF seen = mapToScene(0, 0);
    bool across = seen.x() > 0, down = seen.y() > 0;
    if (across) grid_->paintRowHeadings(*painter, seen.x());
    if (down) grid_->paintColumnHeadings(*painter, seen.y());
    if (across || down)
        grid_->paintCorner(*painter, {std::max(0.0, seen.x()), std::max(0.0, seen.y())});
}

// The headings move with the view, so what scrolled in beside them is not all that changed.
void GridView::scrollContentsBy(int dx, int dy) {
    DiagramView::scrollContentsBy(dx, dy);
    viewport()->update();
}

// A view larger than its grid aligns it top left; a smaller one starts there too, with the
// first rows and columns and their headings in sight.
void GridView::showEvent(QShowEvent* event) {
    DiagramView::showEvent(event);
    if (shown_) return;
    shown_ = true;
    horizontalScrollBar()->setValue(horizontalScrollBar()->minimum());
    verticalScrollBar()->setValue(verticalScrollBar()->minimum());
}
