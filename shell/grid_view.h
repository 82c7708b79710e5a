#pragma once
// A view of a grid (the parse table, the next-state table) whose headings stay in sight: when
// the cells scroll, the row headings are drawn again at the view's left edge and the column
// headings at its top, so a cell far down or right is still read by its row and column.
// It opens at the grid's top left corner.

#include "diagram_view.h"

class GridScene;

class GridView : public DiagramView {
    Q_OBJECT
public:
    explicit GridView(GridScene* grid, QWidget* parent = nullptr);

    void showCell(int row, int column);  // scrolled into view, clear of the headings

protected:
    void drawForeground(QPainter* painter, const QRectF& exposed) override;
    void scrollContentsBy(int dx, int dy) override;
    void showEvent(QShowEvent* event) override;

private:
    GridScene* grid_;
    bool shown_ = false;
};
