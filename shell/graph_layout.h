#pragma once
// Graphviz's dot layout of a digraph written in the dot language, read back as geometry in
// Qt's orientation (y grows downwards), in points. Graphviz lays out; the caller draws.

#include <QPainterPath>
#include <QPolygonF>
#include <QRectF>
#include <QString>
#include <string>
#include <vector>

struct NodePlace {
    QString name;
    QString label;  // the lines of the node's label, separated by "\n"
    QString shape;  // "circle", "doublecircle", "box", "point", ...
    QRectF box;
};

struct EdgePlace {
    QString tail;
    QString head;
    QString label;
    QPainterPath path;  // the spline, ending where the arrowhead begins
    QPolygonF arrow;    // the arrowhead's triangle at the head
    QPointF labelCentre;
};

struct GraphLayout {
    QRectF bounds;
    std::vector<NodePlace> nodes;
    std::vector<EdgePlace> edges;
};

// Empty (no nodes) when Graphviz cannot read the text.
GraphLayout layoutGraph(const std::string& dot);
