#pragma once
// Symbol Table lines read "ADDRESS: NAME" (12: count); the table is searched by its text.

#include <cstdint>
#include <string_view>
#include <vector>

#include "pane.h"

void addSymbol(std::string_view name, std::int16_t address, Pane& symbolTable);
std::int16_t findSymbol(std::string_view name, const Pane& symbolTable);  // -1: not found

struct Symbol {
    std::int16_t address;
    std::string_view name;  // in the pane's line
};
std::vector<Symbol> symbolsOf(const Pane& symbolTable);  // in the table's order

// The line of the symbol at this address, -1 when none (a temporary cell); and a line's name.
int symbolLineAt(std::int16_t address, const Pane& symbolTable);
std::string_view symbolName(std::string_view line);
