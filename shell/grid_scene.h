#pragma once
// A table drawn as a grid of cells with row and column headings (the parse table, the
// next-state table). Besides the cells' own marks it shows what the last press looked at: a
// tinted row and column, and marked cells, the last one the strongest. A heading as narrow as
// its column stands upright; longer ones are turned to read upwards.

#include <QGraphicsScene>
#include <QPoint>
#include <QRectF>
#include <QStringList>
#include <vector>

class QGraphicsRectItem;
class QPainter;

class GridScene : public QGraphicsScene {
    Q_OBJECT
public:
    GridScene(const QStringList& rowNames, const QStringList& columnNames, QObject* parent);

    QRectF cellRect(int row, int column) const;
    double headingsWidth() const { return left_; }
    double headingsHeight() const { return top_; }
    bool isTurned(int column) const;  // its heading reads upwards
    // The headings drawn again over the cells, at another place: the row headings with their
    // left edge at x, the column headings with their top edge at y (the corner above both).
    // A view keeps them in sight this way while the cells scroll.
    void paintRowHeadings(QPainter& painter, double x) const;
    void paintColumnHeadings(QPainter& painter, double y) const;
    void paintCorner(QPainter& painter, QPointF at) const;
    void setCellText(int row, int column, const QString& text, const QColor& color = Qt::black);
    void shadeRow(int row, const QColor& color);
    void frameCell(int row, int column, const QPen& pen);

    // -1 shows none.
    void tint(int row, int column);
    // Each point is (column, row).
    void mark(const std::vector<QPoint>& cells);

    int tintedRow() const { return tintedRow_; }
    int tintedColumn() const { return tintedColumn_; }
    const std::vector<QPoint>& marks() const { return marks_; }

private:
    void paintColumnHeading(QPainter& painter, int column, double y) const;
    QGraphicsRectItem* addOverlay(const QBrush& brush, const QPen& pen, double z);

    QStringList rowNames_;
    QStringList columnNames_;
    int rows_;
    int columns_;
    double left_;  // width of the row headings
    double top_;   // height of the column headings
    QGraphicsRectItem* rowTint_;
    QGraphicsRectItem* columnTint_;
    std::vector<QGraphicsRectItem*> markItems_;
    int tintedRow_ = -1;
    int tintedColumn_ = -1;
    std::vector<QPoint> marks_;
};
