/*
 * Draws the laid-out tree in a scrolling viewport and turns mouse and keys into selection,
 * folding, panning and zooming. Control centres on treeChanged, which measures the labels, has the
 * layout place the boxes and repaints what changed. Tree coordinates times zoom_, less the scroll
 * bars' values, give viewport pixels. The label, width and layout arrays are indexed by node, so
 * treeChanged must follow a change of the tree before anything asks for a rectangle or paints.
 */
#include "tree_view.h"

#include <QAccessible>
#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <algorithm>
#include <cmath>

#include "grammar_tables.h"
#include "parse_tree.h"
#include "tree_view_accessible.h"

namespace {

constexpr double NodeHeight = 22;
constexpr double TwoLineHeight = 36;  // a token class with the token's text below it
constexpr double LevelHeight = 48;
constexpr double Margin = 16;
constexpr double Padding = 8;     // beside the label, inside the box
constexpr double MarkRadius = 5;  // of the fold mark, below the box
constexpr double MarkGap = 7;     // from the box's bottom edge to the mark's centre
constexpr double MinZoom = 0.02, MaxZoom = 4;

// A nonterminal shows the production it used; every other node its symbol alone, the box's
// fill saying whether it matched or ran. So only an expansion changes a box's width and moves
// the boxes around it: a match or an action repaints one box.
QString labelOf(const ParseTree& tree, int node) {
    const TreeNode& n = tree.node(node);
    bool named = n.state == NodeState::Expanded && symbolKind(n.symbol) == SymbolKind::Nonterminal;
    return QString::fromLatin1((named ? nodeLine(tree, node) : n.symbol).c_str());
}

bool isTokenClass(const TreeNode& n) { return symbolKind(n.symbol) == SymbolKind::TokenClass; }

// The token's text under a token class, or what a terminal failed to match.
QString secondLineOf(const TreeNode& n) {
    if (n.state == NodeState::Mismatched) return "!= " + QString::fromLatin1(n.text.c_str());
    if (n.state == NodeState::Matched && isTokenClass(n))
        return QString::fromLatin1(n.text.c_str());
    return {};
}

struct NodeLook {
    QColor fill;
    QColor border;
    bool rounded;
    bool italic;
};

// The state is tested before the symbol, so a mismatch is red whatever its symbol. Literal
// terminals and token classes leave the switch and share the last look.
NodeLook lookOf(const TreeNode& n) {
    if (n.state == NodeState::Mismatched)
        return {QColor(255, 205, 205), QColor(190, 30, 30), false, false};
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

TreeView::TreeView(const ParseTree& tree, QWidget* parent)
    : QAbstractScrollArea(parent), tree_(tree) {
    setObjectName("treeView");
    viewport()->setBackgroundRole(QPalette::Base);
    viewport()->setAutoFillBackground(true);
    horizontalScrollBar()->setSingleStep(20);
    verticalScrollBar()->setSingleStep(20);
    setFocusPolicy(Qt::StrongFocus);
    // Has to be set before the first measuring, since paddings, margins and heights all go through
    // scaled().
    unit_ = font().pointSizeF() / QApplication::font().pointSizeF();
    installTreeViewAccessibility();
}

// Brings folds, labels, widths, layout and scroll bars into step with the tree, then repaints as
// little as it can. Folding and font changes come through here too, after dropping the layout,
// which makes every box count as new.
void TreeView::treeChanged() {
    int count = tree_.nodeCount();
    folded_.resize(static_cast<std::size_t>(count), 0);
    // A press's node always shows: the folds above it open.
    int pressed = tree_.progress().lastNode != shownLast_ ? tree_.progress().lastNode : -1;
    // Unfolds each folded ancestor but leaves the pressed node's own fold alone. Without a new
    // press the walk starts at -1 and does nothing, so a fold made by hand above the last node
    // stays closed.
    for (int up = pressed; up >= 0 && up < count; up = tree_.node(up).parent)
        if (tree_.node(up).parent >= 0 && isFolded(tree_.node(up).parent)) {
            folded_[static_cast<std::size_t>(tree_.node(up).parent)] = 0;
            // Opening a fold changes outlines without the node being named in `changed`, so the
            // layout starts over.
            forgetLayout();
        }
    // The first node without a usable layout. With 12 laid out and 15 in the tree, nodes 12 to 14
    // are new; if the tree shrank to 9, everything is done again from 0.
    int fresh = std::min(layout_.laidOut(), count);
    if (layout_.laidOut() > count) fresh = 0;
    labels_.resize(static_cast<std::size_t>(count));
    secondLines_.resize(static_cast<std::size_t>(count));
    widths_.resize(static_cast<std::size_t>(count), 0);
    // A press changes the node it names; taking it back changes the one named before.
    std::vector<int> changed{tree_.progress().lastNode, shownLast_};
    // With every box measured and the whole view repainted, no node needs naming.
    if (fresh == 0) changed.clear();
    QFontMetricsF metrics(font());
    QFont italic = font();
    italic.setItalic(true);
    QFontMetricsF italicMetrics(italic);
    bool moved = fresh < count;
    // Rebuilds the texts and width of one node. The width comes from the first line alone and the
    // second is elided to fit it, so a long token text does not push the neighbouring boxes apart.
    auto measure = [&](int i) {
        std::size_t at = static_cast<std::size_t>(i);
        QString label = labelOf(tree_, i);
        labels_[at] = QStaticText(label);
        labels_[at].setTextFormat(Qt::PlainText);
        labels_[at].prepare({}, font());
        QString second = secondLineOf(tree_.node(i));
        double width =
            (lookOf(tree_.node(i)).italic ? italicMetrics : metrics).horizontalAdvance(label) +
            2 * scaled(Padding);
        secondLines_[at] =
            QStaticText(metrics.elidedText(second, Qt::ElideRight, width - scaled(Padding)));
        secondLines_[at].setTextFormat(Qt::PlainText);
        moved = moved || width != widths_[at];
        widths_[at] = width;
    };
    for (int i = fresh; i < count; ++i) measure(i);
    for (int node : changed)
        if (node >= 0 && node < fresh) measure(node);
    // Must come after the measuring, because the callback reads widths_, and after `fresh` was
    // taken, because it changes laidOut().
    layout_.update(
        tree_, changed, [this](int i) { return widths_[static_cast<std::size_t>(i)]; }, folded_);
    // Updated only now: the fold check and `changed` above needed the previous value.
    shownLast_ = tree_.progress().lastNode;
    if (selected_ >= count) selected_ = -1;

    // What to repaint: the boxes that changed or moved, where they were and where they are,
    // with the edges to their parents.
    QRectF dirty;
    for (int node : changed)
        if (node >= 0 && node < count) dirty |= nodeRect(node);
    // If no box is new or has another width, no position can have changed and the comparison is
    // skipped.
    if (moved) {
        shown_.resize(static_cast<std::size_t>(count));
        std::vector<char> shifted(static_cast<std::size_t>(count), 0);
        for (int i = 0; i < count; ++i) {
            std::size_t at = static_cast<std::size_t>(i);
            QRectF now = nodeRect(i), before = shown_[at];
            int parent = tree_.node(i).parent;
            // Parents come first in the order, so the parent's flag is already settled when its
            // children are reached. A child that stayed put is still repainted if its parent
            // moved, as the edge between them did.
            shifted[at] = i >= fresh || now != before;
            if (shifted[at] || (parent >= 0 && shifted[static_cast<std::size_t>(parent)])) {
                dirty |= now;
                if (i < fresh) dirty |= before;
                if (parent >= 0)
                    dirty |= nodeRect(parent) | shown_[static_cast<std::size_t>(parent)];
            }
            shown_[at] = now;
        }
    }
    updateScrollBars();
    // The scroll bars need their new ranges before this, or the jump would stop at the old limits.
    // Both a jump and a layout from scratch can move everything on screen, so the whole viewport
    // is repainted.
    if (scrollToLastNode() || fresh == 0) {
        viewport()->update();
        return;
    }
    viewport()->update(viewRect(dirty));
}

// Scales first and then takes off the scroll offset, which is in pixels. toAlignedRect rounds
// outwards, so no partly covered pixel is left out.
QRect TreeView::viewRect(QRectF area) const {
    area = QRectF(area.topLeft() * zoom_, area.size() * zoom_)
               .translated(-horizontalScrollBar()->value(), -verticalScrollBar()->value());
    return area.toAlignedRect().adjusted(-3, -3, 3, 3);  // the highlight's wide border
}

// The last level takes a tall box's height instead of a full level. Three levels at unit 1 come to
// 3 * 48 - 12 + 2 * 16 = 164.
QSizeF TreeView::treeSize() const {
    return {layout_.width() + 2 * scaled(Margin), layout_.levels() * scaled(LevelHeight) -
                                                      scaled(LevelHeight - TwoLineHeight) +
                                                      2 * scaled(Margin)};
}

// A token class is tall from the start, so its box does not grow when its text arrives; a literal
// terminal's box grows downwards on a mismatch.
double TreeView::boxHeight(int node) const {
    bool twoLines =
        isTokenClass(tree_.node(node)) || tree_.node(node).state == NodeState::Mismatched;
    return scaled(twoLines ? TwoLineHeight : NodeHeight);
}

// Widths and centres derive from text measured in the view's font, so they must not be scaled
// again; only the fixed lengths are.
QRectF TreeView::nodeRect(int node) const {
    double w = widths_[static_cast<std::size_t>(node)];
    return {scaled(Margin) + layout_.centre(node) - w / 2,
            scaled(Margin) + layout_.depth(node) * scaled(LevelHeight), w, boxHeight(node)};
}

QRectF TreeView::foldMarkRect(int node) const {
    if (tree_.node(node).childCount == 0) return {};
    QRectF box = nodeRect(node);
    QPointF centre(box.center().x(), box.bottom() + scaled(MarkGap));
    return {centre - QPointF(scaled(MarkRadius), scaled(MarkRadius)),
            QSizeF(2 * scaled(MarkRadius), 2 * scaled(MarkRadius))};
}

bool TreeView::isFolded(int node) const {
    return static_cast<std::size_t>(node) < folded_.size() &&
           folded_[static_cast<std::size_t>(node)];
}

// An index outside the tree, such as -1 for no selection, is ignored, and so is a request that
// changes nothing. treeChanged must have seen the node before, since it sizes folded_.
void TreeView::setFolded(int node, bool folded) {
    if (node < 0 || node >= tree_.nodeCount() || isFolded(node) == folded) return;
    folded_[static_cast<std::size_t>(node)] = folded ? 1 : 0;
    forgetLayout();
    treeChanged();
    viewport()->update();
}

QString TreeView::nodeText(int node) const {
    // Taken from the tree and not from secondLines_, whose text may have been elided to the box.
    QString second = secondLineOf(tree_.node(node));
    QString label = labels_[static_cast<std::size_t>(node)].text();
    return second.isEmpty() ? label : label + " " + second;
}

// The inverse of the drawing transform: adds the scroll offset, then divides by the zoom.
QPointF TreeView::toTree(QPointF viewportPoint) const {
    return (viewportPoint + QPointF(horizontalScrollBar()->value(), verticalScrollBar()->value())) /
           zoom_;
}

QPoint TreeView::viewPosition(int node) const {
    QPointF c = nodeRect(node).center() * zoom_;
    return (c - QPointF(horizontalScrollBar()->value(), verticalScrollBar()->value())).toPoint();
}

// The ranges grow in steps, so that a tree growing by a box does not repaint the bars.
void TreeView::updateScrollBars() {
    constexpr int Step = 256;
    QSizeF size = treeSize() * zoom_;
    QSize view = viewport()->size();
    // Rounds the part that does not fit up to a multiple of Step: 1 pixel gives 256, 300 give 512,
    // and a tree that fits gives 0.
    auto range = [](double extent, int shown) {
        int beyond = static_cast<int>(std::ceil(extent)) - shown;
        return beyond <= 0 ? 0 : (beyond + Step - 1) / Step * Step;
    };
    horizontalScrollBar()->setRange(0, range(size.width(), view.width()));
    verticalScrollBar()->setRange(0, range(size.height(), view.height()));
    horizontalScrollBar()->setPageStep(view.width());
    verticalScrollBar()->setPageStep(view.height());
}

// Centres the last press's node unless its whole box is in view. The bars clamp the values, so a
// node near the tree's edge ends up off centre.
bool TreeView::scrollToLastNode() {
    int node = tree_.progress().lastNode;
    if (node < 0 || node >= tree_.nodeCount()) return false;
    QRectF r(nodeRect(node).topLeft() * zoom_, nodeRect(node).size() * zoom_);
    QRectF seen(horizontalScrollBar()->value(), verticalScrollBar()->value(), viewport()->width(),
                viewport()->height());
    if (seen.contains(r)) return false;
    horizontalScrollBar()->setValue(static_cast<int>(r.center().x() - seen.width() / 2));
    verticalScrollBar()->setValue(static_cast<int>(r.center().y() - seen.height() / 2));
    return true;
}

// Keeps the tree point under `keep`, a viewport position, in place as far as the scroll ranges
// allow. With the bar at 100, keep at 50 and zoom 1 the point is 150; at zoom 2 the bar goes to
// 300 - 50 = 250. The point must be read before zoom_ changes, and the ranges updated before the
// bars are set.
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
    // The margins keep both sides above zero even for an empty tree, so the divisions hold.
    QSizeF size = treeSize();
    double zoom =
        std::min(viewport()->width() / size.width(), viewport()->height() / size.height());
    // The smaller ratio fits both directions, and the cap at 1 keeps a small tree from being
    // enlarged. A huge tree may still overflow, as setZoom stops at MinZoom.
    setZoom(std::min(zoom, 1.0), {0, 0});
    horizontalScrollBar()->setValue(0);
    verticalScrollBar()->setValue(0);
}

// Accepts -1 for no selection. It neither scrolls nor emits nodeClicked; that is left to the
// callers. The accessible child's index is the node's index.
void TreeView::selectNode(int node) {
    selected_ = node;
    viewport()->update();
    if (node >= 0 && QAccessible::isActive()) {
        QAccessibleEvent focus(this, QAccessible::Focus);
        focus.setChild(node);
        QAccessible::updateAccessibility(&focus);
    }
}

// Up: the parent; Down: the first child of an unfolded node; Left and Right: the siblings.
void TreeView::moveSelection(int key) {
    int count = tree_.nodeCount();
    if (count == 0) return;
    // A selection that is missing or beyond the tree counts as none, and then any arrow selects
    // node 0.
    int at = selected_ >= 0 && selected_ < count ? selected_ : -1;
    int next = at < 0 ? 0 : at;
    if (at >= 0) {
        const TreeNode& n = tree_.node(at);
        int parent = n.parent;
        // Siblings have consecutive indices, so Left and Right are one step held within the
        // family: a first child 4 with three children gives the range 4 to 6. A node without a
        // parent is its own range.
        int first = parent >= 0 ? tree_.node(parent).firstChild : at;
        int last = parent >= 0 ? first + tree_.node(parent).childCount - 1 : at;
        switch (key) {
        case Qt::Key_Up: next = parent >= 0 ? parent : at; break;
        case Qt::Key_Down: next = n.childCount > 0 && !isFolded(at) ? n.firstChild : at; break;
        case Qt::Key_Left: next = std::max(first, at - 1); break;
        case Qt::Key_Right: next = std::min(last, at + 1); break;
        default: break;
        }
    }
    if (next == selected_) return;
    selectNode(next);
    QRectF r(nodeRect(next).topLeft() * zoom_, nodeRect(next).size() * zoom_);
    QRectF seen(horizontalScrollBar()->value(), verticalScrollBar()->value(), viewport()->width(),
                viewport()->height());
    if (seen.contains(r)) return;
    horizontalScrollBar()->setValue(static_cast<int>(r.center().x() - seen.width() / 2));
    verticalScrollBar()->setValue(static_cast<int>(r.center().y() - seen.height() / 2));
}

void TreeView::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Left:
    case Qt::Key_Right: moveSelection(event->key()); return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (selected_ >= 0) emit nodeClicked(selected_);
        return;
    case Qt::Key_Minus: setFolded(selected_, true); return;
    case Qt::Key_Plus:
    // On many keyboards plus is Shift with the equals key, so this lets the key work without
    // Shift.
    case Qt::Key_Equal: setFolded(selected_, false); return;
    default: QAbstractScrollArea::keyPressEvent(event);
    }
}

// A new font (the program's zoom) measures every box again.
void TreeView::changeEvent(QEvent* event) {
    QAbstractScrollArea::changeEvent(event);
    if (event->type() != QEvent::FontChange) return;
    // Comes before treeChanged, which measures with the new unit.
    unit_ = font().pointSizeF() / QApplication::font().pointSizeF();
    forgetLayout();
    treeChanged();
}

// Works in tree coordinates and leaves zoom and scrolling to the painter's transform. Boxes and
// edges are tested against the area separately, because an edge can cross it while both its boxes
// lie outside.
void TreeView::paintTree(QPainter& painter, const QRectF& area) const {
    QFont plain = font(), italic = font();
    italic.setItalic(true);
    QPen edge(QColor(120, 120, 120));
    int last = tree_.progress().lastNode;
    for (int i = 0, n = tree_.nodeCount(); i < n; ++i) {
        if (!layout_.shown(i)) continue;
        const TreeNode& node = tree_.node(i);
        QRectF r = nodeRect(i);
        if (node.parent >= 0) {
            QRectF p = nodeRect(node.parent);
            QLineF line(p.center().x(), p.bottom(), r.center().x(), r.top());
            line.setP1(line.p1() +
                       QPointF(0, scaled(MarkGap + MarkRadius)));  // from below the mark
            // A vertical edge has a rectangle of no width, which would intersect nothing, so it is
            // widened by 1 on each side.
            if (area.intersects(QRectF(line.p1(), line.p2()).normalized().adjusted(-1, -1, 1, 1))) {
                painter.setPen(edge);
                painter.drawLine(line);
            }
        }
        QRectF mark = foldMarkRect(i);
        if (!area.intersects(r | mark)) continue;
        if (!mark.isEmpty()) {
            painter.setPen(edge);
            painter.setBrush(Qt::white);
            painter.drawEllipse(mark);
            QPointF c = mark.center();
            double arm = mark.width() / 2 - scaled(2);
            painter.drawLine(c - QPointF(arm, 0), c + QPointF(arm, 0));
            // The horizontal stroke alone reads as a minus; a folded node gets the second one,
            // making a plus.
            if (isFolded(i)) painter.drawLine(c - QPointF(0, arm), c + QPointF(0, arm));
        }
        NodeLook look = lookOf(node);
        bool open = node.state == NodeState::Open;
        // The last press takes precedence over the selection in width and colour. An open node
        // stays white and dashed even when it is the last.
        QPen border(look.border,
                    i == last        ? 3
                    : i == selected_ ? 2
                                     : 1,
                    open ? Qt::DashLine : Qt::SolidLine);
        if (i == last) border.setColor(QColor(230, 120, 0));
        painter.setPen(border);
        painter.setBrush(open ? QBrush(Qt::white)
                              : QBrush(i == last ? QColor(255, 215, 150) : look.fill));
        if (look.rounded)
            painter.drawRoundedRect(r, scaled(9), scaled(9));
        else
            painter.drawRect(r);
        painter.setFont(look.italic ? italic : plain);
        painter.setPen(open ? QColor(110, 110, 110) : QColor(Qt::black));
        const QStaticText& label = labels_[static_cast<std::size_t>(i)];
        const QStaticText& second = secondLines_[static_cast<std::size_t>(i)];
        // The label is centred in the height of a one-line box even inside a tall one, which
        // leaves the lower part for the second line.
        double x = r.center().x(), y = r.top() + (scaled(NodeHeight) - label.size().height()) / 2;
        painter.drawStaticText(QPointF(x - label.size().width() / 2, y), label);
        if (!second.text().isEmpty()) {
            painter.setFont(plain);
            painter.drawStaticText(
                QPointF(x - second.size().width() / 2, y + scaled(NodeHeight - 6)), second);
        }
    }
}

void TreeView::paintEvent(QPaintEvent* event) {
    QPainter painter(viewport());
    painter.setRenderHint(QPainter::Antialiasing);
    // The translation comes before the scaling so that it counts in pixels, not in tree units. The
    // exposed rectangle is then taken the opposite way, into tree coordinates, for paintTree to
    // compare with.
    painter.translate(-horizontalScrollBar()->value(), -verticalScrollBar()->value());
    painter.scale(zoom_, zoom_);
    QRectF area = QRectF(event->rect())
                      .translated(horizontalScrollBar()->value(), verticalScrollBar()->value());
    area = QRectF(area.topLeft() / zoom_, area.size() / zoom_);
    paintTree(painter, area);
}

void TreeView::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    // The ranges and page steps depend on the viewport's size.
    updateScrollBars();
}

int TreeView::nodeAt(QPointF viewportPoint) const {
    QPointF p = toTree(viewportPoint);
    // Hidden nodes must be skipped: the layout leaves their depth at 0, so their rectangles lie in
    // the top row and could catch clicks meant for nothing or for the root.
    for (int i = 0, n = tree_.nodeCount(); i < n; ++i)
        if (layout_.shown(i) && nodeRect(i).contains(p)) return i;
    return -1;
}

int TreeView::foldMarkAt(QPointF viewportPoint) const {
    QPointF p = toTree(viewportPoint);
    for (int i = 0, n = tree_.nodeCount(); i < n; ++i)
        if (layout_.shown(i) && foldMarkRect(i).contains(p)) return i;
    return -1;
}

// Tries the fold marks first, then the boxes; a press on empty ground starts a pan that lasts
// until the button is released.
void TreeView::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    if (int folding = foldMarkAt(event->position()); folding >= 0) {
        setFolded(folding, !isFolded(folding));
        return;
    }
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
    // The start moves along with the mouse, so each delta covers one event's step. It is
    // subtracted from the bars so that the tree follows the pointer.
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
    // A common wheel reports 120 per notch, hence a factor of 1.25 for each. Finer devices give
    // fractions: 60 zooms by about 1.118. The point under the pointer stays in place.
    double steps = event->angleDelta().y() / 120.0;
    setZoom(zoom_ * std::pow(1.25, steps), event->position());
}
