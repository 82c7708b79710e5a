/*
 * Derives nullable, FIRST, FOLLOW and the LL(1) table from Productions and ParseTable, and lists
 * the cells where the stored table differs. The productions carry no left-hand sides, so these are
 * recovered from the rows that select them. Each stage needs the ones before it: left sides, FIRST
 * with nullable, FOLLOW, then the table. The result is computed on the first call and shared by
 * later ones.
 */
#include "grammar_analysis.h"

#include <string_view>

namespace {

// The grammar symbols of a right-hand side as FIRST and FOLLOW see them: actions are not
// symbols of the grammar, and "Epsilon" is the empty side. Terminals as column numbers,
// nonterminals as negative row numbers.
std::vector<int> grammarSymbols(int production) {
    std::vector<int> symbols;
    std::string_view rest = Productions[static_cast<std::size_t>(production)];
    while (!rest.empty()) {
        std::size_t blank = rest.find(' ');
        std::string_view word = rest.substr(0, blank);
        rest = blank == std::string_view::npos ? std::string_view() : rest.substr(blank + 1);
        if (word.empty() || word == "Epsilon" || symbolKind(word) == SymbolKind::Action) continue;
        // The sign tells the two kinds apart: "_identifier" becomes 33, "DECLS" becomes -2. Index
        // 0 names no symbol, so no entry is 0.
        symbols.push_back(symbolKind(word) == SymbolKind::Nonterminal ? -nonterminalIndex(word)
                                                                      : terminalIndex(word));
    }
    return symbols;
}

std::size_t at(int index) { return static_cast<std::size_t>(index); }

// FIRST of symbols[from...], and whether all of them can vanish.
LookaheadSet firstOf(const GrammarAnalysis& g, const std::vector<int>& symbols, std::size_t from,
                     bool& vanishes) {
    LookaheadSet result;
    for (std::size_t i = from; i < symbols.size(); ++i) {
        if (symbols[i] > 0) {
            result.set(at(symbols[i]));
            vanishes = false;
            return result;
        }
        result |= g.first[at(-symbols[i])];
        if (!g.nullable[at(-symbols[i])]) {
            vanishes = false;
            return result;
        }
    }
    // Reached also when from is past the last symbol: the set is then empty and vanishes is true,
    // which the FOLLOW loop relies on.
    vanishes = true;
    return result;
}

GrammarAnalysis analyse() {
    GrammarAnalysis g;
    for (int row = 1; row <= NonterminalCount; ++row) {
        for (int column = 1; column <= TerminalCount; ++column) {
            int p = ParseTable[at(row)][at(column)];
            std::vector<int>& sides = g.leftSides[at(p)];
            // One row is scanned at a time, so comparing with the last entry is enough to list a
            // row once.
            if (p != 0 && (sides.empty() || sides.back() != row)) sides.push_back(row);
        }
    }
    std::array<std::vector<int>, ProductionCount + 1> rhs;
    for (int p = 1; p <= ProductionCount; ++p) rhs[at(p)] = grammarSymbols(p);

    // Repeated until a pass changes nothing, since a side may use a nonterminal handled later:
    // DECLS (production 3) gets "const" only after production 4 has given it to CONST_SEC. The
    // sets only grow, so the loop ends.
    for (bool changed = true; changed;) {
        changed = false;
        for (int p = 1; p <= ProductionCount; ++p)
            for (int a : g.leftSides[at(p)]) {
                bool vanishes = false;
                LookaheadSet grown = g.first[at(a)] | firstOf(g, rhs[at(p)], 0, vanishes);
                // Must come before the two assignments, which would hide the change.
                changed |= grown != g.first[at(a)] || (vanishes && !g.nullable[at(a)]);
                g.first[at(a)] = grown;
                g.nullable[at(a)] = g.nullable[at(a)] || vanishes;
            }
    }
    g.follow[at(nonterminalIndex("PROGRAM"))].set(EndOfInputColumn);
    for (bool changed = true; changed;) {
        changed = false;
        for (int p = 1; p <= ProductionCount; ++p)
            for (int a : g.leftSides[at(p)])
                for (std::size_t i = 0; i < rhs[at(p)].size(); ++i) {
                    int b = -rhs[at(p)][i];
                    if (b <= 0) continue;
                    bool restVanishes = false;
                    LookaheadSet grown =
                        g.follow[at(b)] | firstOf(g, rhs[at(p)], i + 1, restVanishes);
                    // When all behind b can vanish, whatever follows a can follow b: in production
                    // 3 VAR_SEC gets "begin" from DECLS.
                    if (restVanishes) grown |= g.follow[at(a)];
                    changed |= grown != g.follow[at(b)];
                    g.follow[at(b)] = grown;
                }
    }
    for (int p = 1; p <= ProductionCount; ++p) {
        bool vanishes = false;
        g.sideFirst[at(p)] = firstOf(g, rhs[at(p)], 0, vanishes);
        g.sideVanishes[at(p)] = vanishes;
    }
    for (int p = 1; p <= ProductionCount; ++p)
        for (int a : g.leftSides[at(p)]) {
            LookaheadSet select = g.sideFirst[at(p)];
            if (g.sideVanishes[at(p)]) select |= g.follow[at(a)];
            for (int t = 0; t <= TerminalCount; ++t)
                if (select.test(at(t))) g.built[at(a)][at(t)].push_back(p);
        }
    for (int row = 1; row <= NonterminalCount; ++row)
        for (int column = 0; column <= TerminalCount; ++column) {
            const std::vector<int>& cell = g.built[at(row)][at(column)];
            int stored = ParseTable[at(row)][at(column)];
            int built = cell.empty() ? 0 : cell.front();
            // A cell with two productions is listed even when the first is the stored one.
            if (stored != built || cell.size() > 1)
                g.differences.push_back({row, column, stored, built});
        }
    return g;
}

}  // namespace

const GrammarAnalysis& grammarAnalysis() {
    static const GrammarAnalysis analysis = analyse();
    return analysis;
}
