#pragma once
// The parse tree drawn top-down: nonterminals as rounded boxes, terminals as square ones,
// actions in italics, nodes not yet reached as dashed open ends, the node of the last press
// highlighted. Only the nodes in view are painted; zoom, fit and pan with the mouse.

#include <QAbstractScrollArea>
#include <QStaticText>
#include <vector>

#include "tree_layout.h"

class ParseTree;
class QPainter;

class TreeView : public QAbstractScrollArea {
    Q_OBJECT
public:
    explicit TreeView(const ParseTree& tree, QWidget* parent = nullptr);

    void treeChanged();                       // the tree has followed a press (or was taken back)
    void forgetLayout() { layout_.clear(); }  // the next treeChanged lays out every box
    void showLastNode() { scrollToLastNode(); }  // scrolls the last press's node into view
    void zoomIn();
    void zoomOut();
    void fitToWindow();
    double zoom() const { return zoom_; }
    int selectedNode() const { return selected_; }
    void selectNode(int node);
    QRectF nodeRect(int node) const;  // in the tree's own coordinates, zoom 1
    QSizeF treeSize() const;
    QPoint viewPosition(int node) const;  // the node's centre in the viewport
    void paintTree(QPainter& painter, const QRectF& area) const;  // the nodes meeting area

signals:
    void nodeClicked(int node);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    void setZoom(double zoom, QPointF keep);
    void updateScrollBars();
    int nodeAt(QPointF viewportPoint) const;
    QPointF toTree(QPointF viewportPoint) const;
    QRect viewRect(QRectF area) const;  // an area of the tree in the viewport, with borders
    bool scrollToLastNode();            // false: it was in view already

    const ParseTree& tree_;
    TreeLayout layout_;
    std::vector<QStaticText> labels_;
    std::vector<QStaticText> secondLines_;
    std::vector<double> widths_;
    std::vector<QRectF> shown_;  // each box where the view last drew it
    int shownLast_ = -1;         // the last press's node when the view last followed
    int selected_ = -1;
    double zoom_ = 1;
    QPoint panFrom_;
    bool panning_ = false;
};
