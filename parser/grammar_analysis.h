#pragma once
// What the usual LL(1) construction makes of the grammar tables: the left-hand sides that the
// parse table gives each production, nullable, FIRST and FOLLOW, the table the construction
// builds, and the cells where the stored table departs from it. Computed from the tables
// alone, once, for the views and quillonc that show them.

#include <array>
#include <bitset>
#include <vector>

#include "grammar_tables.h"

inline constexpr int EndOfInputColumn = 0;  // the end of the input, which follows PROGRAM

// Terminal columns 1-36, with bit EndOfInputColumn for the end of the input.
using LookaheadSet = std::bitset<TerminalCount + 1>;

// A cell of the parse table where the stored entry is not what the construction gives.
struct CellDifference {
    int nonterminal;
    int terminal;
    int stored;  // production number; 0: none
    int built;   // production number; 0: none
};

struct GrammarAnalysis {
    // Per production, the nonterminals whose parse-table rows select it, in row order.
    std::array<std::vector<int>, ProductionCount + 1> leftSides;
    std::array<LookaheadSet, ProductionCount + 1> sideFirst;  // FIRST of each right-hand side
    std::array<bool, ProductionCount + 1> sideVanishes{};     // the side can derive nothing
    std::array<bool, NonterminalCount + 1> nullable{};
    std::array<LookaheadSet, NonterminalCount + 1> first;
    std::array<LookaheadSet, NonterminalCount + 1> follow;
    // The constructed table: the productions each cell selects (more than one: a conflict).
    std::array<std::array<std::vector<int>, TerminalCount + 1>, NonterminalCount + 1> built;
    std::vector<CellDifference> differences;  // in row order, then column order
};

const GrammarAnalysis& grammarAnalysis();
