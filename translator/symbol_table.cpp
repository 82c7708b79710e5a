/*
 * Treats each pane line as the record itself: the address is read before the colon and the name
 * after the first blank. Lookups by name or address scan from the top, so the first match wins
 * when there are duplicates.
 */
#include "symbol_table.h"

#include <string>

#include "numbers.h"

void addSymbol(std::string_view name, std::int16_t address, Pane& symbolTable) {
    std::string line = decimalText(address);
    line += ": ";
    line += name;
    pushText(symbolTable, line);
}

namespace {

// The line's name part, what follows its first blank; empty in a line without one.
std::string_view namePart(std::string_view line) {
    std::size_t blank = line.find(' ');
    return blank == std::string_view::npos ? std::string_view() : line.substr(blank + 1);
}

std::int16_t addressPart(std::string_view line) {
    return numberFromText(line.substr(0, line.find(':')));
}

}  // namespace

std::int16_t findSymbol(std::string_view name, const Pane& symbolTable) {
    for (int i = 0, n = symbolTable.lineCount(); i < n; ++i) {
        std::string_view line = *symbolTable.lineAt(i);
        // A line without a blank has an empty name part; skipping it keeps a search for an empty
        // name from matching it.
        if (line.find(' ') == std::string_view::npos || namePart(line) != name) continue;
        return addressPart(line);
    }
    return -1;
}

std::vector<Symbol> symbolsOf(const Pane& symbolTable) {
    std::vector<Symbol> symbols;
    for (int i = 0, n = symbolTable.lineCount(); i < n; ++i) {
        std::string_view line = *symbolTable.lineAt(i);
        // The name is a view into the pane's line, so the list must not be used after that line
        // changes.
        symbols.push_back({addressPart(line), namePart(line)});
    }
    return symbols;
}

// Matches a symbol's first address only: for an array starting at 3, address 4 is not found
// through it.
int symbolLineAt(std::int16_t address, const Pane& symbolTable) {
    for (int i = 0, n = symbolTable.lineCount(); i < n; ++i)
        if (addressPart(*symbolTable.lineAt(i)) == address) return i;
    return -1;
}

std::string_view symbolName(std::string_view line) { return namePart(line); }
