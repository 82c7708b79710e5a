#include "tree_view.h"

#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <algorithm>
#include <cmath>

#include "grammar_tables.h"
#include "parse_tree.h"

namespace {

constexpr double NodeHeight = 22;
constexpr double LevelHeight = 48;
constexpr double Margin = 16;
constexpr double Padding = 8;  // beside the label, inside the box
constexpr double MinZoom = 0.02, MaxZoom = 4;

// As quillonc tree writes the node, but a matched word or sign is shown once, a token class
// as the Token History shows it, and what ran needs no "done": the box's fill says it.
QString labelOf(const ParseTree& tree, int node) {
    const TreeNode& n = tree.node(node);
    std::string label = nodeLine(tree, node);
    if (n.state == NodeState::Matched)
        label = symbolKind(n.symbol) == SymbolKind::TokenClass ? n.symbol + ": " + n.text : n.symbol;
    else if (n.state == NodeState::Done)
        label = n.symbol;
    return QString::fromLatin1(label.c_str());
}

struct NodeLook {
    QColor fill;
    QColor border;
    bool rounded;
    bool italic;
};

NodeLook lookOf(const TreeNode& n) {
    if (n.state == NodeState::Mismatched) return {QColor(255, 205, 205), QColor(190, 30, 30), false, false};
    if (n.symbol == "Epsilon") return {QColor(235, 235, 235), QColor(130, 130, 130), true, true};
    switch (symbolKind(n.symbol)) {
    case SymbolKind::Nonterminal: return {QColor(214, 228, 255), QColor(60, 90, 160), true, false};
    case SymbolKind::Action: return {QColor(220, 245, 215), QColor(70, 130, 60), true, true};
    case SymbolKind::LiteralTerminal:
    case SymbolKind::TokenClass: break;
    }
    return {QColor(255, 244, 200), QColor(150, 120, 30), false, false};
}

}  // namespace

TreeView::TreeView(const ParseTree& tree, QWidget* parent) : QAbstractScrollArea(parent), tree_(tree) {
    setObjectName("treeView");
    viewport()->setBackgroundRole(QPalette::Base);
    viewport()->setAutoFillBackground(true);
    horizontalScrollBar()->setSingleStep(20);
    verticalScrollBar()->setSingleStep(20);
}

void TreeView::treeChanged() {
    int count = tree_.nodeCount();
    int fresh = std::min(layout_.laidOut(), count);
    if (layout_.laidOut() > count) fresh = 0;
    labels_.resize(static_cast<std::size_t>(count));
    widths_.resize(static_cast<std::size_t>(count));
    // A press changes the node it names; taking it back changes the one named before.
    std::vector<int> changed{tree_.progress().lastNode, shownLast_};
    if (fresh == 0) changed.clear();
    QFontMetricsF metrics(font());
    QFont italic = font();
    italic.setItalic(true);
    QFontMetricsF italicMetrics(italic);
    auto measure = [&](int i) {
        labels_[static_cast<std::size_t>(i)] = labelOf(tree_, i);
        bool isItalic = lookOf(tree_.node(i)).italic;
        widths_[static_cast<std::size_t>(i)] =
            (isItalic ? italicMetrics : metrics).horizontalAdvance(labels_[static_cast<std::size_t>(i)]) +
            2 * Padding;
    };
    for (int i = fresh; i < count; ++i) measure(i);
    for (int node : changed)
        if (node >= 0 && node < fresh) measure(node);
    layout_.update(tree_, changed, [this](int i) { return widths_[static_cast<std::size_t>(i)]; });
    shownLast_ = tree_.progress().lastNode;
    if (selected_ >= count) selected_ = -1;
    updateScrollBars();
    showLastNode();
    viewport()->update();
}

QSizeF TreeView::treeSize() const {
    return {layout_.width() + 2 * Margin, layout_.levels() * LevelHeight - (LevelHeight - NodeHeight) + 2 * Margin};
}

QRectF TreeView::nodeRect(int node) const {
    double w = widths_[static_cast<std::size_t>(node)];
    return {Margin + layout_.centre(node) - w / 2, Margin + layout_.depth(node) * LevelHeight, w, NodeHeight};
}

QPointF TreeView::toTree(QPointF p) const {
    return (p + QPointF(horizontalScrollBar()->value(), verticalScrollBar()->value())) / zoom_;
}

QPoint TreeView::viewPosition(int node) const {
    QPointF c = nodeRect(node).center() * zoom_;
    return (c - QPointF(horizontalScrollBar()->value(), verticalScrollBar()->value())).toPoint();
}

void TreeView::updateScrollBars() {
    QSizeF size = treeSize() * zoom_;
    QSize view = viewport()->size();
    horizontalScrollBar()->setRange(0, std::max(0, static_cast<int>(size.width()) - view.width()));
    verticalScrollBar()->setRange(0, std::max(0, static_cast<int>(size.height()) - view.height()));
    horizontalScrollBar()->setPageStep(view.width());
    verticalScrollBar()->setPageStep(view.height());
}

void TreeView::showLastNode() {
    int node = tree_.progress().lastNode;
    if (node < 0 || node >= tree_.nodeCount()) return;
    QRectF r(nodeRect(node).topLeft() * zoom_, nodeRect(node).size() * zoom_);
    QRectF seen(horizontalScrollBar()->value(), verticalScrollBar()->value(), viewport()->width(),
                viewport()->height());
    if (seen.contains(r)) return;
    horizontalScrollBar()->setValue(static_cast<int>(r.center().x() - seen.width() / 2));
    verticalScrollBar()->setValue(static_cast<int>(r.center().y() - seen.height() / 2));
}

void TreeView::setZoom(double zoom, QPointF keep) {
    QPointF treePoint = toTree(keep);
    zoom_ = std::clamp(zoom, MinZoom, MaxZoom);
    updateScrollBars();
    horizontalScrollBar()->setValue(static_cast<int>(treePoint.x() * zoom_ - keep.x()));
    verticalScrollBar()->setValue(static_cast<int>(treePoint.y() * zoom_ - keep.y()));
    viewport()->update();
}

void TreeView::zoomIn() { setZoom(zoom_ * 1.25, viewport()->rect().center()); }
void TreeView::zoomOut() { setZoom(zoom_ / 1.25, viewport()->rect().center()); }

void TreeView::fitToWindow() {
    QSizeF size = treeSize();
    double zoom = std::min(viewport()->width() / size.width(), viewport()->height() / size.height());
    setZoom(std::min(zoom, 1.0), {0, 0});
    horizontalScrollBar()->setValue(0);
    verticalScrollBar()->setValue(0);
}

void TreeView::selectNode(int node) {
    selected_ = node;
    viewport()->update();
}

void TreeView::paintTree(QPainter& painter, const QRectF& area) const {
    QFont plain = font(), italic = font();
    italic.setItalic(true);
    QPen edge(QColor(120, 120, 120));
    int last = tree_.progress().lastNode;
    for (int i = 0, n = tree_.nodeCount(); i < n; ++i) {
        const TreeNode& node = tree_.node(i);
        QRectF r = nodeRect(i);
        if (node.parent >= 0) {
            QRectF p = nodeRect(node.parent);
            QLineF line(p.center().x(), p.bottom(), r.center().x(), r.top());
            if (area.intersects(QRectF(line.p1(), line.p2()).normalized().adjusted(-1, -1, 1, 1))) {
                painter.setPen(edge);
                painter.drawLine(line);
            }
        }
        if (!area.intersects(r)) continue;
        NodeLook look = lookOf(node);
        bool open = node.state == NodeState::Open;
        QPen border(look.border, i == last ? 3 : i == selected_ ? 2 : 1,
                    open ? Qt::DashLine : Qt::SolidLine);
        if (i == last) border.setColor(QColor(230, 120, 0));
        painter.setPen(border);
        painter.setBrush(open ? QBrush(Qt::white) : QBrush(i == last ? QColor(255, 215, 150) : look.fill));
        if (look.rounded) painter.drawRoundedRect(r, 9, 9);
        else painter.drawRect(r);
        painter.setFont(look.italic ? italic : plain);
        painter.setPen(open ? QColor(110, 110, 110) : QColor(Qt::black));
        painter.drawText(r, Qt::AlignCenter, labels_[static_cast<std::size_t>(i)]);
    }
}

void TreeView::paintEvent(QPaintEvent* event) {
    QPainter painter(viewport());
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(-horizontalScrollBar()->value(), -verticalScrollBar()->value());
    painter.scale(zoom_, zoom_);
    QRectF area = QRectF(event->rect()).translated(horizontalScrollBar()->value(),
                                                   verticalScrollBar()->value());
    area = QRectF(area.topLeft() / zoom_, area.size() / zoom_);
    paintTree(painter, area);
}

void TreeView::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    updateScrollBars();
}

int TreeView::nodeAt(QPointF viewportPoint) const {
    QPointF p = toTree(viewportPoint);
    for (int i = 0, n = tree_.nodeCount(); i < n; ++i)
        if (nodeRect(i).contains(p)) return i;
    return -1;
}

void TreeView::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    int node = nodeAt(event->position());
    if (node >= 0) {
        selectNode(node);
        emit nodeClicked(node);
        return;
    }
    panning_ = true;
    panFrom_ = event->position().toPoint();
    viewport()->setCursor(Qt::ClosedHandCursor);
}

void TreeView::mouseMoveEvent(QMouseEvent* event) {
    if (!panning_) return;
    QPoint delta = event->position().toPoint() - panFrom_;
    panFrom_ = event->position().toPoint();
    horizontalScrollBar()->setValue(horizontalScrollBar()->value() - delta.x());
    verticalScrollBar()->setValue(verticalScrollBar()->value() - delta.y());
}

void TreeView::mouseReleaseEvent(QMouseEvent*) {
    panning_ = false;
    viewport()->unsetCursor();
}

void TreeView::wheelEvent(QWheelEvent* event) {
    if (!(event->modifiers() & Qt::ControlModifier)) {
        QAbstractScrollArea::wheelEvent(event);
        return;
    }
    double steps = event->angleDelta().y() / 120.0;
    setZoom(zoom_ * std::pow(1.25, steps), event->position());
}
