#pragma once
// The grammar as a Graphviz digraph for slides: one box per nonterminal, an arrow from a
// nonterminal to each nonterminal that its productions use, labelled with their numbers.

#include <string>

#include "grammar_analysis.h"

std::string grammarDot(const GrammarAnalysis& g);
