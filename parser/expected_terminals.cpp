#include "expected_terminals.h"

#include "grammar_analysis.h"

namespace {

std::size_t at(int index) { return static_cast<std::size_t>(index); }

// Adds the terminals symbol could begin with; true when it can also derive nothing, so that
// the symbol below it counts too. A cell that a production gets only because it can vanish (a
// FOLLOW cell) is left to the symbols below, which say what really follows here.
bool addBeginnings(LookaheadSet& terminals, std::string_view symbol) {
    switch (symbolKind(symbol)) {
    case SymbolKind::Action: return true;  // reads no input
    case SymbolKind::Nonterminal: {
        int row = nonterminalIndex(symbol);
        if (row > NonterminalCount) return true;  // "Epsilon", the empty side
        const GrammarAnalysis& g = grammarAnalysis();
        for (int t = 1; t <= TerminalCount; ++t) {
            int p = ParseTable[at(row)][at(t)];
            if (p != 0 && g.sideFirst[at(p)].test(at(t))) terminals.set(at(t));
        }
        return g.nullable[at(row)];
    }
    case SymbolKind::LiteralTerminal:
    case SymbolKind::TokenClass: break;
    }
    int column = terminalIndex(symbol);
    if (column <= TerminalCount) terminals.set(at(column));
    return false;
}

}  // namespace

std::vector<std::string> expectedTerminals(std::string_view symbol, const Pane& below) {
    LookaheadSet terminals;
    bool vanishes = addBeginnings(terminals, symbol);
    for (int i = below.lineCount() - 1; vanishes && i >= 0; --i)
        vanishes = addBeginnings(terminals, *below.lineAt(i));
    std::vector<std::string> names;
    for (int t = 1; t <= TerminalCount; ++t)
        if (terminals.test(at(t))) names.emplace_back(TerminalNames[at(t)]);
    return names;
}
