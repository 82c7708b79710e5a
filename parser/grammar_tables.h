#pragma once
// The grammar of the source language as constant data: the terminal and nonterminal names,
// the productions written as text, and the LL(1) parse table. The drivers only interpret it.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

enum class SymbolKind { Nonterminal = 0, LiteralTerminal = 1, TokenClass = 2, Action = 3 };

inline constexpr int TerminalCount = 36;
inline constexpr int NonterminalCount = 34;
inline constexpr int ProductionCount = 49;

// Index 0 is unused: terminals, nonterminals and productions are numbered from 1.
extern const std::array<std::string_view, TerminalCount + 1> TerminalNames;
extern const std::array<std::string_view, NonterminalCount + 1> NonterminalNames;
extern const std::array<std::string_view, ProductionCount + 1> Productions;
using ParseTableRow = std::array<std::uint8_t, TerminalCount + 1>;
extern const std::array<ParseTableRow, NonterminalCount + 1> ParseTable;

SymbolKind symbolKind(std::string_view symbol);
int nonterminalIndex(std::string_view name);  // 1-34; 35 when none
int terminalIndex(std::string_view name);     // 1-36; 37 when none
// The production's number for the pair, as the driver looks it up: 0 for none.
int productionFor(std::string_view nonterminal, std::string_view terminal);
// The right-hand side for the pair, "error" for an empty cell, "range_error" for an unknown name.
std::string lookupProduction(std::string_view nonterminal, std::string_view terminal);
