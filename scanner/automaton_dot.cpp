/*
 * Builds the DOT text in one pass over the states and one over automatonEdges(), so a change to
 * the next-state table reaches the drawing without an edit here.
 */
#include "automaton_dot.h"

#include <sstream>

#include "automaton_graph.h"
#include "next_state_table.h"
#include "scanner.h"

namespace {

// Labels stand between double quotes in DOT, so a bare quote would end one early: a"b becomes
// a\"b.
std::string escaped(const std::string& text) {
    std::string result;
    for (char c : text) {
        if (c == '"' || c == '\\') result += '\\';
        result += c;
    }
    return result;
}

}  // namespace

std::string automatonDot() {
    std::ostringstream out;
    out << "digraph automaton {\n"
           "  rankdir=LR;\n"
           "  nodesep=0.1;\n"  // the many states after 0 stand close, so the whole fits wider
           "  node [shape=circle, fontname=\"Helvetica\"];\n"
           "  edge [fontname=\"Helvetica\", fontsize=10];\n"
           "  start [shape=point];\n";
    for (int s = 0; s < ScannerStates; ++s) {
        std::string_view accepted = acceptedClassName(s);
        out << "  \"" << s << '"';
        // A reading state has an empty class name and keeps the plain circle set as the node
        // default.
        if (!accepted.empty())
            out << " [shape=doublecircle, label=\"" << s << "\\n" << accepted << "\"]";
        out << ";\n";
    }
    out << "  start -> \"0\";\n";
    for (const AutomatonEdge& e : automatonEdges())
        out << "  \"" << e.from << "\" -> \"" << e.to << "\" [label=\"" << escaped(e.label)
            << "\"];\n";
    out << "}\n";
    return out.str();
}
