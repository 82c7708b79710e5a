#pragma once
// A table drawn as a grid of cells with row and column headings (the parse table, the
// next-state table). Besides the cells' own marks it shows what the last press looked at: a
// tinted row and column, and marked cells, the last one the strongest.

#include <QGraphicsScene>
#include <QPoint>
#include <QStringList>
#include <vector>

class QGraphicsRectItem;

class GridScene : public QGraphicsScene {
    Q_OBJECT
public:
    GridScene(const QStringList& rowNames, const QStringList& columnNames, QObject* parent);

    QRectF cellRect(int row, int column) const;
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
    QGraphicsRectItem* addOverlay(const QBrush& brush, const QPen& pen, double z);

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
