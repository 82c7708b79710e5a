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

std::int16_t addressOf(std::string_view line) {
    return numberFromText(line.substr(0, line.find(':')));
}

}  // namespace

std::int16_t findSymbol(std::string_view name, const Pane& symbolTable) {
    for (int i = 0, n = symbolTable.lineCount(); i < n; ++i) {
        std::string_view line = *symbolTable.lineAt(i);
        std::size_t blank = line.find(' ');
        if (blank == std::string_view::npos || line.substr(blank + 1) != name) continue;
        return addressOf(line);
    }
    return -1;
}

int symbolLineAt(std::int16_t address, const Pane& symbolTable) {
    for (int i = 0, n = symbolTable.lineCount(); i < n; ++i)
        if (addressOf(*symbolTable.lineAt(i)) == address) return i;
    return -1;
}

std::string_view symbolName(std::string_view line) {
    std::size_t blank = line.find(' ');
    return blank == std::string_view::npos ? std::string_view() : line.substr(blank + 1);
}
