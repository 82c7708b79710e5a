/*
 * Draws a graph once, from the layout of automatonDot(), and afterwards only recolours it. The
 * constructor keeps the circle of each state and the line and arrow of each edge in maps keyed by
 * state numbers; show() looks items up there and compares the new path with the one it last
 * showed. A state or transition without an item is passed over, so with an empty layout show()
 * still records what it was given.
 */
#include "automaton_scene.h"

#include <QFontMetricsF>
#include <QGraphicsEllipseItem>
#include <QGraphicsPathItem>
#include <QGraphicsPolygonItem>
#include <QGraphicsSimpleTextItem>

#include "automaton_dot.h"
#include "graph_layout.h"

namespace {

constexpr double Margin = 12;
constexpr double DoubledGap = 4;  // between the two circles of an accepting state
const QColor PathColour(230, 120, 0);
const QColor LastColour(210, 0, 0);
const QColor CurrentFill(255, 235, 59);

QFont diagramFont(int pixels) {
    QFont font("Helvetica");
    font.setPixelSize(pixels);
    return font;
}

// Each line centred on its own, the lines together centred on the point. Items keep their
// pixels (DeviceCoordinateCache): a press repaints a rectangle around the edges it changed,
// and redrawing every text and curve there would cost more than the press.
void addCentredText(QGraphicsScene& scene, const QString& text, QPointF centre, int pixels) {
    QStringList lines = text.split('\n');
    QFontMetricsF metrics(diagramFont(pixels));
    // Half the block's height above the centre: three lines of height 14 around y = 100 start at
    // 100 - 14 * 3 / 2 = 79.
    double top = centre.y() - metrics.height() * static_cast<double>(lines.size()) / 2;
    for (const QString& line : lines) {
        auto* item = scene.addSimpleText(line, diagramFont(pixels));
        item->setCacheMode(QGraphicsItem::DeviceCoordinateCache);
        item->setPos(centre.x() - item->boundingRect().width() / 2, top);
        // Above the circles at 1, which in turn cover the edges at 0.
        item->setZValue(2);
        top += metrics.height();
    }
}

}  // namespace

AutomatonScene::AutomatonScene(QObject* parent) : QGraphicsScene(parent) {
    GraphLayout layout = layoutGraph(automatonDot());
    setSceneRect(layout.bounds.adjusted(-Margin, -Margin, Margin, Margin));
    QPen pen(Qt::black, 1);
    for (const NodePlace& node : layout.nodes) {
        // A dot is drawn small and kept out of states_, so show() does not fill it.
        if (node.shape == "point") {
            QRectF dot(node.box.center() - QPointF(3, 3), QSizeF(6, 6));
            addEllipse(dot, pen, Qt::black);
            continue;
        }
        QGraphicsEllipseItem* circle = addEllipse(node.box, pen, Qt::white);
        circle->setZValue(1);
        circle->setCacheMode(QGraphicsItem::DeviceCoordinateCache);
        if (node.shape == "doublecircle") {
            QGraphicsEllipseItem* inner = addEllipse(
                node.box.adjusted(DoubledGap, DoubledGap, -DoubledGap, -DoubledGap), pen);
            inner->setZValue(1);
            inner->setCacheMode(QGraphicsItem::DeviceCoordinateCache);
        }
        addCentredText(*this, node.label, node.box.center(), 13);
        // The outer circle is the one show() fills; the inner has no brush, so the fill shows
        // through it.
        states_[node.name.toInt()] = circle;
    }
    for (const EdgePlace& edge : layout.edges) {
        QGraphicsPathItem* line = addPath(edge.path, pen);
        QGraphicsPolygonItem* arrow = addPolygon(edge.arrow, pen, Qt::black);
        line->setCacheMode(QGraphicsItem::DeviceCoordinateCache);
        arrow->setCacheMode(QGraphicsItem::DeviceCoordinateCache);
        if (!edge.label.isEmpty()) addCentredText(*this, edge.label, edge.labelCentre, 11);
        // "start" is no number: toInt() would make it 0 and file its edge as one from state 0.
        if (edge.tail != "start") edges_[{edge.tail.toInt(), edge.head.toInt()}] = {line, arrow};
    }
}

void AutomatonScene::paintEdge(const EdgeItems& edge, const QColor& colour, double width) {
    edge.line->setPen(QPen(colour, width));
    // The outline stays 1 wide, so a thicker line leaves the arrow its size.
    edge.arrow->setPen(QPen(colour, 1));
    edge.arrow->setBrush(colour);
}

namespace {

enum class EdgeLook { Plain, OnPath, Last };

std::map<Transition, EdgeLook> looksOf(const std::vector<Transition>& path) {
    std::map<Transition, EdgeLook> looks;
    for (const Transition& t : path) looks[t] = EdgeLook::OnPath;
    // Written after the loop so that Last wins where the path takes the same edge twice: (0,1),
    // (1,1), (1,1) gives OnPath for (0,1) and Last for (1,1).
    if (!path.empty()) looks[path.back()] = EdgeLook::Last;
    return looks;
}

}  // namespace

// Only the edges whose look changes are repainted: a press touches a handful.
void AutomatonScene::show(int currentState, const std::vector<Transition>& transitions) {
    if (currentState == current_ && transitions == shownPath_) return;
    std::map<Transition, EdgeLook> before = looksOf(shownPath_);
    std::map<Transition, EdgeLook> after = looksOf(transitions);
    for (const auto& [t, look] : before)
        if (!after.count(t))
            if (auto e = edges_.find(t); e != edges_.end()) paintEdge(e->second, Qt::black, 1);
    // When the path (0,1) grows to (0,1), (1,2), the first edge falls from Last to OnPath and is
    // repainted along with the new one; an edge whose look is the same is skipped.
    for (const auto& [t, look] : after) {
        auto old = before.find(t);
        if (old != before.end() && old->second == look) continue;
        if (auto e = edges_.find(t); e != edges_.end())
            paintEdge(e->second, look == EdgeLook::Last ? LastColour : PathColour,
                      look == EdgeLook::Last ? 3 : 2);
    }
    if (currentState != current_) {
        if (auto s = states_.find(current_); s != states_.end()) s->second->setBrush(Qt::white);
        if (auto s = states_.find(currentState); s != states_.end())
            s->second->setBrush(CurrentFill);
    }
    current_ = currentState;
    shownPath_ = transitions;
}
