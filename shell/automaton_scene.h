#pragma once
// The scanner's automaton drawn as Graphviz lays it out: states as circles, accepting states
// doubled, edges with their character classes. It shows the current state and the
// transitions of the last token, the last one the strongest.

#include <QGraphicsScene>
#include <map>
#include <utility>
#include <vector>

class QGraphicsEllipseItem;
class QGraphicsPathItem;
class QGraphicsPolygonItem;

using Transition = std::pair<int, int>;  // from state, to state

class AutomatonScene : public QGraphicsScene {
    Q_OBJECT
public:
    explicit AutomatonScene(QObject* parent);

    bool laidOut() const { return !states_.empty(); }  // Graphviz gave a layout
    void show(int currentState, const std::vector<Transition>& transitions);

    int currentState() const { return current_; }
    const std::vector<Transition>& transitions() const { return shownPath_; }
    bool hasEdge(Transition t) const { return edges_.count(t) != 0; }

private:
    struct EdgeItems {
        QGraphicsPathItem* line;
        QGraphicsPolygonItem* arrow;
    };
    void paintEdge(const EdgeItems& edge, const QColor& colour, double width);

    std::map<int, QGraphicsEllipseItem*> states_;
    std::map<Transition, EdgeItems> edges_;
    int current_ = -1;
    std::vector<Transition> shownPath_;
};
