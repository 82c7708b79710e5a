#include "symbol_table.h"

#include <string>

#include "numbers.h"

void addSymbol(std::string_view name, std::int16_t address, Pane& symbolTable) {
    std::string line = decimalText(address);
    line += ": ";
    line += name;
    pushText(symbolTable, line);
}

std::int16_t findSymbol(std::string_view name, const Pane& symbolTable) {
    for (int i = 0, n = symbolTable.lineCount(); i < n; ++i) {
        std::string_view line = *symbolTable.lineAt(i);
        std::size_t blank = line.find(' ');
        if (blank == std::string_view::npos || line.substr(blank + 1) != name) continue;
        return numberFromText(line.substr(0, line.find(':')));
    }
    return -1;
}
