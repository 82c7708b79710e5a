/*
 * Puts the grammar analysis into words: writeGrammarReport prints three sections, with
 * lookaheadText for the sets and differenceText for each cell where the stored and constructed
 * tables disagree.
 */
#include "grammar_report.h"

#include <ostream>

namespace {

std::size_t at(int index) { return static_cast<std::size_t>(index); }

std::string quoted(std::string_view text) {
    std::string result(1, '"');
    result += text;
    result += '"';
    return result;
}

std::string productionText(int p) { return std::to_string(p) + " " + quoted(Productions[at(p)]); }

// Why the construction does or does not put production p into the cell.
std::string reason(const GrammarAnalysis& g, int p, int nonterminal, int terminal) {
    std::string name = quoted(columnName(terminal));
    if (g.sideFirst[at(p)].test(at(terminal))) return name + " can begin its right-hand side";
    std::string text = name + " cannot begin its right-hand side";
    // FOLLOW matters only for a side that can vanish. For ELSE with ";" and production 1 the text
    // ends in "nor follow ELSE", as only "endif" follows ELSE.
    if (g.sideVanishes[at(p)])
        text += (g.follow[at(nonterminal)].test(at(terminal)) ? ", but follows " : " nor follow ") +
                std::string(NonterminalNames[at(nonterminal)]);
    return text;
}

}  // namespace

std::string_view columnName(int column) {
    // Column 0 has an empty name in TerminalNames, so it gets its text here.
    return column == EndOfInputColumn ? "(end)" : TerminalNames[at(column)];
}

std::string lookaheadText(const LookaheadSet& set) {
    std::string text;
    for (int t = 0; t <= TerminalCount; ++t) {
        if (!set.test(at(t))) continue;
        if (!text.empty()) text += ' ';
        text += columnName(t);
    }
    return text;
}

std::string differenceText(const CellDifference& d) {
    // Takes the shared analysis, so the reasons come from it whichever g writeGrammarReport was
    // given.
    const GrammarAnalysis& g = grammarAnalysis();
    std::string text = std::string(NonterminalNames[at(d.nonterminal)]) + " with " +
                       quoted(columnName(d.terminal)) + ": the table selects ";
    text += d.stored ? productionText(d.stored) : "nothing";
    text += ", the construction ";
    text += d.built ? productionText(d.built) : "nothing";
    // The stored production is explained if there is one, otherwise the built one: REL_EXPR with
    // "(" has nothing stored, so 46 is explained. A listed difference has at least one of the two,
    // so p is not 0.
    int p = d.stored ? d.stored : d.built;
    return text + " (" + reason(g, p, d.nonterminal, d.terminal) + ")";
}

void writeGrammarReport(std::ostream& out, const GrammarAnalysis& g) {
    out << "== productions (number, left-hand sides, right-hand side)\n";
    for (int p = 1; p <= ProductionCount; ++p) {
        out << p << ' ';
        // A production can have several left-hand sides; the empty side, 1, is shared by many
        // rows.
        for (std::size_t i = 0; i < g.leftSides[at(p)].size(); ++i)
            out << (i ? " | " : "") << NonterminalNames[at(g.leftSides[at(p)][i])];
        out << " -> " << Productions[at(p)] << '\n';
    }
    out << "== nonterminals (nullable, FIRST, FOLLOW)\n";
    for (int n = 1; n <= NonterminalCount; ++n)
        out << NonterminalNames[at(n)] << '\n'
            << "  nullable: " << (g.nullable[at(n)] ? "yes" : "no") << '\n'
            << "  FIRST: " << lookaheadText(g.first[at(n)]) << '\n'
            << "  FOLLOW: " << lookaheadText(g.follow[at(n)]) << '\n';
    out << "== differences (the stored table against the LL(1) construction)\n";
    for (const CellDifference& d : g.differences) out << differenceText(d) << '\n';
}
