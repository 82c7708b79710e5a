/*
 * Turns dot text into node boxes and edge curves by running Graphviz in memory. layoutGraph parses
 * the text and lays it out, copies names and positions into Qt types, and then frees the layout
 * and the graph, so that its result holds nothing of Graphviz's. Text that cannot be read or laid
 * out gives an empty result.
 */
#include "graph_layout.h"

#include <graphviz/gvc.h>
#include <QLineF>

extern "C" gvplugin_library_t gvplugin_dot_layout_LTX_library;

namespace {

constexpr double PointsPerInch = 72.0;

// The dot layout engine, linked in: no plugin configuration is read from the system.
GVC_t* context() {
    static lt_symlist_t builtins[] = {
        {"gvplugin_dot_layout_LTX_library", &gvplugin_dot_layout_LTX_library},
        {nullptr, nullptr},
    };
    // Made at the first call and kept; later layouts share it.
    static GVC_t* gvc = [] {
        agseterr(AGERR);  // warnings would go to stderr; the graphs are our own
        return gvContextPlugins(builtins, 0);
    }();
    return gvc;
}

// agget gives null for an attribute that the graph does not declare, which becomes an empty string
// here.
QString text(const char* s) { return QString::fromUtf8(s ? s : ""); }

// The base is two thirds as wide as the arrow is long: from (0, 0) to (9, 0) its corners lie 3 to
// each side of the base point.
QPolygonF arrowhead(QPointF base, QPointF tip) {
    QLineF across = QLineF(base, tip).normalVector();
    across.setLength(across.length() / 3);
    QPointF half = across.p2() - across.p1();
    return QPolygonF({tip, base + half, base - half});
}

}  // namespace

GraphLayout layoutGraph(const std::string& dot) {
    GraphLayout layout;
    GVC_t* gvc = context();
    Agraph_t* g = agmemread(dot.c_str());
    if (!g) return layout;
    if (gvLayout(gvc, g, "dot") != 0) {
        agclose(g);
        return layout;
    }
    boxf bb = GD_bb(g);
    // Moves the origin to the top left corner and turns y over: with UR.y at 100, a point at 30
    // comes out at 70.
    auto place = [&bb](pointf p) { return QPointF(p.x - bb.LL.x, bb.UR.y - p.y); };
    layout.bounds = QRectF(0, 0, bb.UR.x - bb.LL.x, bb.UR.y - bb.LL.y);
    for (Agnode_t* n = agfstnode(g); n; n = agnxtnode(g, n)) {
        // Node sizes are in inches but positions in points: a width of 0.75 becomes 54. The
        // position is the node's centre, hence the halves.
        QSizeF size(ND_width(n) * PointsPerInch, ND_height(n) * PointsPerInch);
        QRectF bounds(place(ND_coord(n)) - QPointF(size.width() / 2, size.height() / 2), size);
        QString label = ND_label(n) ? text(ND_label(n)->text) : text(agnameof(n));
        label.replace("\\n", "\n");  // the label keeps the dot text's line-break escapes
        layout.nodes.push_back(
            {text(agnameof(n)), label, text(agget(n, const_cast<char*>("shape"))), bounds});
        // Only outgoing edges are walked, so each edge is met once, at its tail.
        for (Agedge_t* e = agfstout(g, n); e; e = agnxtout(g, e)) {
            EdgePlace edge{text(agnameof(agtail(e))), text(agnameof(aghead(e))), {}, {}, {}, {}};
            if (ED_label(e)) {
                edge.label = text(ED_label(e)->text);
                edge.labelCentre = place(ED_label(e)->pos);
            }
            const splines* spl = ED_spl(e);
            if (spl && spl->size > 0 && spl->list[0].size > 0) {
                const bezier& bz = spl->list[0];
                edge.path.moveTo(place(bz.list[0]));
                // After the start point come three points for each curve: 7 points give i = 1 and
                // 4, two curves.
                for (int i = 1; i + 2 < bz.size; i += 3)
                    edge.path.cubicTo(place(bz.list[i]), place(bz.list[i + 1]),
                                      place(bz.list[i + 2]));
                if (bz.eflag) edge.arrow = arrowhead(place(bz.list[bz.size - 1]), place(bz.ep));
            }
            layout.edges.push_back(std::move(edge));
        }
    }
    // The layout is attached to the graph, so it must be freed before the graph is closed.
    gvFreeLayout(gvc, g);
    agclose(g);
    return layout;
}
