#pragma once
// The parse tree drawn top-down: nonterminals as rounded boxes, terminals as square ones,
// actions in italics, nodes not yet reached as dashed open ends, the node of the last press
// highlighted. Only the nodes in view are painted; zoom, fit and pan with the mouse. The boxes
// are measured in the view's font, so they grow with the program's zoom and their labels fit.
// A node with children has a fold mark below it: a click on it, or Minus and Plus, folds and
// unfolds its subtree. The arrows move from a node to its parent, first child and siblings,
// and Enter does what a click on the node does; assistive technology reads the node's text.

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
    void selectNode(int node);  // told to assistive technology too
    void setFolded(int node, bool folded);
    bool isFolded(int node) const;
    bool isShown(int node) const { return layout_.shown(node); }  // not under a folded node
    QString nodeText(int node) const;     // its label, and the token's text under a token class
    QRectF foldMarkRect(int node) const;  // as nodeRect; empty for a node without children
    QRectF nodeRect(int node) const;      // in the tree's own coordinates, zoom 1
    QSizeF treeSize() const;
    const ParseTree& tree() const { return tree_; }
    QPoint viewPosition(int node) const;      // the node's centre in the viewport
    int nodeAt(QPointF viewportPoint) const;  // the shown node there, or -1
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
    void keyPressEvent(QKeyEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    double scaled(double length) const { return length * unit_; }
    double boxHeight(int node) const;
    void moveSelection(int key);
    void setZoom(double zoom, QPointF keep);
    void updateScrollBars();
    int foldMarkAt(QPointF viewportPoint) const;
    QPointF toTree(QPointF viewportPoint) const;
    QRect viewRect(QRectF area) const;  // an area of the tree in the viewport, with borders
    bool scrollToLastNode();            // false: it was in view already

    const ParseTree& tree_;
    TreeLayout layout_;
    std::vector<QStaticText> labels_;
    std::vector<QStaticText> secondLines_;
    std::vector<double> widths_;
    std::vector<QRectF> shown_;  // each box where the view last drew it
    std::vector<char> folded_;
    int shownLast_ = -1;  // the last press's node when the view last followed
    int selected_ = -1;
    double zoom_ = 1;
    double unit_ = 1;  // the font's size against the application's: the program's zoom
    QPoint panFrom_;
    bool panning_ = false;
};
