#include "grid_scene.h"

#include <QFontMetricsF>
#include <QGraphicsRectItem>
#include <QGraphicsSimpleTextItem>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>

namespace {

constexpr double CellWidth = 30;
constexpr double CellHeight = 20;
constexpr double Padding = 6;
const QColor TintColour(210, 230, 255);
const QColor MarkColour(255, 214, 153);
const QColor LastMarkColour(255, 235, 59);
const QColor HeadingColour(238, 238, 238);
const QColor LineColour(170, 170, 170);

// Sized in pixels, so that the text keeps its proportion to the constant cell sizes.
QFont gridFont() {
    QFont font("Helvetica");
    font.setPixelSize(12);
    return font;
}

}  // namespace

GridScene::GridScene(const QStringList& rowNames, const QStringList& columnNames, QObject* parent)
    : QGraphicsScene(parent),
      rowNames_(rowNames),
      columnNames_(columnNames),
      rows_(static_cast<int>(rowNames.size())),
      columns_(static_cast<int>(columnNames.size())) {
    QFont font = gridFont();
    QFontMetricsF metrics(font);
    double widest = 0;
    for (const QString& name : rowNames) widest = std::max(widest, metrics.horizontalAdvance(name));
    // Padding on both sides of the widest name: a name 80 wide makes the headings 92 wide.
    left_ = widest + 2 * Padding;
    // A turned name needs its length as height; if no name is turned, one line of text sets the
    // height.
    double tallest = metrics.height();
    for (int c = 0; c < columns_; ++c)
        if (isTurned(c)) tallest = std::max(tallest, metrics.horizontalAdvance(columnNames[c]));
    top_ = tallest + 2 * Padding;
    double width = left_ + columns_ * CellWidth;
    double height = top_ + rows_ * CellHeight;
    setSceneRect(0, 0, width, height);

    // What never changes keeps its pixels: a press repaints the rectangle around what it
    // moved, and drawing the text and lines there again would cost more than the press.
    for (QRectF band : {QRectF(0, 0, left_, height), QRectF(0, 0, width, top_)})
        addRect(band, Qt::NoPen, HeadingColour)->setZValue(-3);
    for (int r = 0; r < rows_; ++r) {
        auto* name = addSimpleText(rowNames[r], font);
        name->setCacheMode(QGraphicsItem::DeviceCoordinateCache);
        name->setPos(Padding, top_ + r * CellHeight + (CellHeight - metrics.height()) / 2);
    }
    for (int c = 0; c < columns_; ++c) {
        auto* name = addSimpleText(columnNames[c], font);
        name->setCacheMode(QGraphicsItem::DeviceCoordinateCache);
        double across = left_ + c * CellWidth;
        if (isTurned(c)) {
            // The item turns about its top left corner, so its text then runs upwards from that
            // point. The position is therefore the lower end of the name, Padding above the first
            // row.
            name->setRotation(-90);
            name->setPos(across + (CellWidth - metrics.height()) / 2, top_ - Padding);
        } else {
            name->setPos(across + (CellWidth - metrics.horizontalAdvance(columnNames[c])) / 2,
                         top_ - Padding - metrics.height());
        }
    }
    QPainterPath lines;
    for (int r = 0; r <= rows_; ++r) {
        lines.moveTo(0, top_ + r * CellHeight);
        lines.lineTo(width, top_ + r * CellHeight);
    }
    for (int c = 0; c <= columns_; ++c) {
        lines.moveTo(left_ + c * CellWidth, 0);
        lines.lineTo(left_ + c * CellWidth, height);
    }
    // A pen of width 0 stays one pixel wide at any scale of the view.
    QGraphicsPathItem* grid = addPath(lines, QPen(LineColour, 0));
    grid->setCacheMode(QGraphicsItem::DeviceCoordinateCache);

    rowTint_ = addOverlay(TintColour, Qt::NoPen, -1);
    columnTint_ = addOverlay(TintColour, Qt::NoPen, -1);
}

// The limit is 30 - 6 = 24: a name 24 wide stays level, a wider one is turned. The constructor and
// paintColumnHeading both ask here, so the two drawings agree.
bool GridScene::isTurned(int column) const {
    return QFontMetricsF(gridFont()).horizontalAdvance(columnNames_[column]) > CellWidth - Padding;
}

void GridScene::paintRowHeadings(QPainter& painter, double x) const {
    QFontMetricsF metrics(gridFont());
    painter.fillRect(QRectF(x, top_, left_, rows_ * CellHeight), HeadingColour);
    painter.setPen(QPen(LineColour, 0));
    for (int r = 0; r <= rows_; ++r)
        painter.drawLine(QPointF(x, top_ + r * CellHeight),
                         QPointF(x + left_, top_ + r * CellHeight));
    painter.drawLine(QPointF(x + left_, top_), QPointF(x + left_, top_ + rows_ * CellHeight));
    painter.setPen(Qt::black);
    painter.setFont(gridFont());
    // drawText takes the baseline, while the constructor's items are placed by their top, so the
    // ascent is added. With a text height of 14 and an ascent of 11 the baseline lies 3 + 11 = 14
    // below the row's top.
    for (int r = 0; r < rows_; ++r)
        painter.drawText(
            QPointF(x + Padding,
                    top_ + r * CellHeight + (CellHeight - metrics.height()) / 2 + metrics.ascent()),
            rowNames_[r]);
}

// The band's upper edge is at y, and y = 0 gives the place of the constructor's own headings. It
// starts at left_ and leaves the corner to paintCorner.
void GridScene::paintColumnHeadings(QPainter& painter, double y) const {
    painter.fillRect(QRectF(left_, y, columns_ * CellWidth, top_), HeadingColour);
    painter.setPen(QPen(LineColour, 0));
    for (int c = 0; c <= columns_; ++c)
        painter.drawLine(QPointF(left_ + c * CellWidth, y),
                         QPointF(left_ + c * CellWidth, y + top_));
    painter.drawLine(QPointF(left_, y + top_), QPointF(left_ + columns_ * CellWidth, y + top_));
    painter.setPen(Qt::black);
    painter.setFont(gridFont());
    for (int c = 0; c < columns_; ++c) paintColumnHeading(painter, c, y);
}

void GridScene::paintColumnHeading(QPainter& painter, int column, double y) const {
    QFontMetricsF metrics(gridFont());
    const QString& name = columnNames_[column];
    double across = left_ + column * CellWidth;
    double bottom = y + top_ - Padding;
    if (!isTurned(column)) {
        painter.drawText(QPointF(across + (CellWidth - metrics.horizontalAdvance(name)) / 2,
                                 bottom - metrics.descent()),
                         name);
        return;
    }
    painter.save();
    // Turned by -90 degrees, the letters' tops point left, so the baseline lies the ascent to the
    // right of the text's left edge. save and restore keep the turn from reaching the next
    // heading.
    painter.translate(across + (CellWidth - metrics.height()) / 2 + metrics.ascent(), bottom);
    painter.rotate(-90);
    painter.drawText(QPointF(0, 0), name);
    painter.restore();
}

// Fills the left_ by top_ rectangle that neither row nor column headings cover, and draws its
// right and lower edges.
void GridScene::paintCorner(QPainter& painter, QPointF at) const {
    painter.fillRect(QRectF(at, QSizeF(left_, top_)), HeadingColour);
    painter.setPen(QPen(LineColour, 0));
    painter.drawLine(at + QPointF(left_, 0), at + QPointF(left_, top_));
    painter.drawLine(at + QPointF(0, top_), at + QPointF(left_, top_));
}

// Starts hidden and without a size; tint and mark give it a rectangle when they show it.
QGraphicsRectItem* GridScene::addOverlay(const QBrush& brush, const QPen& pen, double z) {
    QGraphicsRectItem* item = addRect(QRectF(), pen, brush);
    item->setZValue(z);
    item->hide();
    return item;
}

QRectF GridScene::cellRect(int row, int column) const {
    return QRectF(left_ + column * CellWidth, top_ + row * CellHeight, CellWidth, CellHeight);
}

// Each call adds a new item and replaces none, so a cell should get its text once; a second text
// would be drawn over the first.
void GridScene::setCellText(int row, int column, const QString& text, const QColor& color) {
    QFont font = gridFont();
    auto* item = addSimpleText(text, font);
    item->setCacheMode(QGraphicsItem::DeviceCoordinateCache);
    item->setBrush(color);
    QRectF cell = cellRect(row, column);
    QRectF box = item->boundingRect();
    // The bounding box is in the item's own coordinates, so taking its centre from the cell's
    // centre gives the position that centres the text.
    item->setPos(cell.center() - box.center());
    item->setZValue(1);
}

void GridScene::shadeRow(int row, const QColor& color) {
    // Starts at 0 instead of left_, so the row's heading is shaded too.
    QRectF cell = cellRect(row, 0);
    addRect(QRectF(0, cell.top(), sceneRect().width(), CellHeight), Qt::NoPen, color)
        ->setZValue(-2);
}

// Lies 2 inside the cell on each side, 26 by 16, so that a mark's border on the cell's edge still
// shows around it.
void GridScene::frameCell(int row, int column, const QPen& pen) {
    addRect(cellRect(row, column).adjusted(2, 2, -2, -2), pen, Qt::NoBrush)->setZValue(3);
}

void GridScene::tint(int row, int column) {
    // An index outside the grid becomes -1, which hides that tint. Row and column are judged
    // apart, so tint(2, -1) tints a row alone.
    tintedRow_ = row >= 0 && row < rows_ ? row : -1;
    tintedColumn_ = column >= 0 && column < columns_ ? column : -1;
    rowTint_->setVisible(tintedRow_ >= 0);
    if (tintedRow_ >= 0)
        rowTint_->setRect(
            QRectF(0, cellRect(tintedRow_, 0).top(), sceneRect().width(), CellHeight));
    columnTint_->setVisible(tintedColumn_ >= 0);
    if (tintedColumn_ >= 0)
        columnTint_->setRect(
            QRectF(cellRect(0, tintedColumn_).left(), 0, CellWidth, sceneRect().height()));
}

// Each point holds the column as x and the row as y, and the last one gets the stronger colour.
// Unlike tint, this does not check the cells, so they must lie in the grid.
void GridScene::mark(const std::vector<QPoint>& cells) {
    if (cells == marks_) return;
    marks_ = cells;
    // Items are added when there are too few and are kept when fewer are needed: after three marks
    // and then one, the second and third are only hidden.
    while (markItems_.size() < cells.size())
        markItems_.push_back(addOverlay(MarkColour, QPen(QColor(200, 100, 0), 1), 0.5));
    for (std::size_t i = 0; i < markItems_.size(); ++i) {
        QGraphicsRectItem* item = markItems_[i];
        item->setVisible(i < cells.size());
        if (i >= cells.size()) continue;
        bool last = i + 1 == cells.size();
        item->setRect(cellRect(cells[i].y(), cells[i].x()));
        // Colours are set anew each time because the last cell can fall on another item: with
        // three cells it is the third item, with one it is the first.
        item->setBrush(last ? LastMarkColour : MarkColour);
        item->setPen(last ? QPen(QColor(200, 0, 0), 2) : QPen(QColor(200, 100, 0), 1));
    }
}
