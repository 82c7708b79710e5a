#pragma once
// The grammar analysis as plain text: for quillonc grammar and the Grammar window's words.

#include <iosfwd>
#include <string>
#include <string_view>

#include "grammar_analysis.h"

// A terminal column's name; "(end)" for the end of the input.
std::string_view columnName(int column);

// The names of a set's members in column order, separated by blanks.
std::string lookaheadText(const LookaheadSet& set);

// "ELSE with ";": the table selects 1 "Epsilon", the construction nothing: ..."
std::string differenceText(const CellDifference& difference);

// Sections "== productions", "== nonterminals" and "== differences", every line ended by LF.
void writeGrammarReport(std::ostream& out, const GrammarAnalysis& g);
