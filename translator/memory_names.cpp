/*
 * Finds the name for an address by scanning the Symbol Table lines on each call, so the answers
 * follow the panes as they stand.
 */
#include "memory_names.h"

#include "numbers.h"
#include "symbol_table.h"

MemoryNames::MemoryNames(const Workspace& ws)
    : symbols_(ws.symbolTable),
      notes_(ws.sideLists.symbolNotes),
      integers_(ws.integerMemory),
      strings_(ws.stringMemory) {}

std::string MemoryNames::cell(int address) const {
    for (int i = 0, n = symbols_.lineCount(); i < n; ++i) {
        const std::string& line = *symbols_.lineAt(i);
        int first = numberFromText(line.substr(0, line.find(':')));
        // A line without a note counts as one cell; a symbol owns first to first + cells - 1.
        int cells =
            i < static_cast<int>(notes_.size()) ? notes_[static_cast<std::size_t>(i)].cells : 1;
        if (address < first || address >= first + cells) continue;
        std::string name(symbolName(line));
        // For an array starting at 3, address 5 gives name[2], while 3 itself gives the bare name.
        if (address > first) return name + '[' + decimalText(address - first) + ']';
        // A literal's name is its digits as written ("007"); its cell holds the value used.
        bool literal = !name.empty() && name[0] >= '0' && name[0] <= '9';
        const std::string* value = integers_.lineAt(address);
        return literal && value ? *value : name;
    }
    return 't' + decimalText(address);
}

std::string MemoryNames::string(int address) const {
    const std::string* line = strings_.lineAt(address);
    return line ? *line : "string " + decimalText(address);
}
