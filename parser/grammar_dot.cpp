/*
 * Draws which nonterminals use which as a Graphviz graph. The production numbers are first
 * gathered per pair of nonterminals, because one arrow can stand for several productions; then the
 * boxes are written in row order and the arrows in the order of the map.
 */
#include "grammar_dot.h"

#include <map>
#include <set>
#include <sstream>
#include <string_view>
#include <utility>

namespace {

std::size_t at(int index) { return static_cast<std::size_t>(index); }

}  // namespace

std::string grammarDot(const GrammarAnalysis& g) {
    // (from, to) -> production numbers, in the order the rows and productions come.
    std::map<std::pair<int, int>, std::string> edges;
    for (int p = 1; p <= ProductionCount; ++p) {
        std::string_view rest = Productions[at(p)];
        // A set, so that E, used twice in production 46, puts that number on the label once.
        std::set<int> used;  // the nonterminals of the side, in row order
        while (!rest.empty()) {
            std::size_t blank = rest.find(' ');
            std::string_view word = rest.substr(0, blank);
            rest = blank == std::string_view::npos ? std::string_view() : rest.substr(blank + 1);
            // Terminals, actions and "Epsilon" also give NonterminalCount + 1, so the test below
            // drops them.
            int n = word.empty() ? NonterminalCount + 1 : nonterminalIndex(word);
            if (n <= NonterminalCount) used.insert(n);
        }
        for (int a : g.leftSides[at(p)])
            for (int b : used) {
                std::string& label = edges[{a, b}];
                // Q uses T in productions 25 and 26, so that arrow reads "25, 26".
                label += (label.empty() ? "" : ", ") + std::to_string(p);
            }
    }
    std::ostringstream out;
    out << "digraph grammar {\n"
           "  rankdir=LR;\n"
           "  node [shape=box, fontname=\"Helvetica\"];\n"
           "  edge [fontname=\"Helvetica\", fontsize=10];\n";
    for (int n = 1; n <= NonterminalCount; ++n) {
        out << "  \"" << NonterminalNames[at(n)] << '"';
        if (g.nullable[at(n)]) out << " [style=dashed]";  // it can derive nothing
        out << ";\n";
    }
    for (const auto& [ends, label] : edges)
        out << "  \"" << NonterminalNames[at(ends.first)] << "\" -> \""
            << NonterminalNames[at(ends.second)] << "\" [label=\"" << label << "\"];\n";
    out << "}\n";
    return out.str();
}
