/*
 * Checks what the actions are about to do and adds a warning at a token when it looks mistaken.
 * The literal and size checks compare the digits as text; the others turn an address into its
 * Symbol Table line and the note of the same index. An address without a note raises no warning.
 * Nothing is returned, so a warning does not stop the caller.
 */
#include "translation_warnings.h"

#include <string>

#include "numbers.h"
#include "symbol_table.h"

namespace {

constexpr int LargestValue = 32767;

// The note and the quoted name of the symbol at address; nullptr for a temporary cell.
struct NotedSymbol {
    // Points into the workspace's notes, so it must not be kept while notes are added.
    const SymbolNote* note = nullptr;
    std::string name;
};

NotedSymbol symbolAt(const Workspace& ws, std::int16_t address) {
    int line = symbolLineAt(address, ws.symbolTable);
    // Notes are matched to symbols by line index; a line past the last note is treated like a
    // temporary cell.
    if (line < 0 || line >= static_cast<int>(ws.sideLists.symbolNotes.size())) return {};
    return {&ws.sideLists.symbolNotes[static_cast<std::size_t>(line)],
            quotedInput(symbolName(*ws.symbolTable.lineAt(line)))};
}

bool isKind(const NotedSymbol& symbol, Declared kind) {
    return symbol.note && symbol.note->kind == kind;
}

// The written value of digits, compared without converting: any length of digits may stand.
bool above(std::string_view digits, int limit) {
    // Leading zeros would spoil the length comparison: "0040000" is cut to "40000", which has as
    // many digits as "32767" and compares greater as text. Digits that are all zeros, or none, are
    // not above the limit.
    std::size_t first = digits.find_first_not_of('0');
    if (first == std::string_view::npos) return false;
    digits.remove_prefix(first);
    std::string bound = std::to_string(limit);
    if (digits.size() != bound.size()) return digits.size() > bound.size();
    return digits > std::string_view(bound);
}

std::string cellsText(int cells) {
    return std::to_string(cells) + (cells == 1 ? " cell" : " cells");
}

}  // namespace

void warnLargeLiteral(Workspace& ws, std::string_view digits, std::int16_t value,
                      SourceRange token) {
    if (!above(digits, LargestValue)) return;
    addWarning(ws, token,
               quotedInput(digits) + " is above 32767 and becomes " + decimalText(value));
}

void warnArraySize(Workspace& ws, std::string_view digits, int cells, SourceRange token) {
    // Comparing with 0 catches a size of "0" or "000", and the second test one such as "40000";
    // "1" and "32767" both pass.
    if (above(digits, 0) && !above(digits, LargestValue)) return;
    addWarning(ws, token,
               "the array size " + quotedInput(digits) +
                   " is outside 1 to 32767, so the array gets " + cellsText(cells));
}

void warnStore(Workspace& ws, std::int16_t address, SourceRange token, std::string_view by) {
    NotedSymbol symbol = symbolAt(ws, address);
    if (isKind(symbol, Declared::Constant))
        addWarning(ws, token,
                   symbol.name + " is a constant, and " + std::string(by) + " changes it");
}

void warnWholeArray(Workspace& ws, std::int16_t address, SourceRange token,
                    std::string_view effect) {
    NotedSymbol symbol = symbolAt(ws, address);
    if (isKind(symbol, Declared::Array))
        addWarning(ws, token, symbol.name + " is a whole array: " + std::string(effect));
}

void warnSubscript(Workspace& ws, std::int16_t array, SourceRange arrayToken, std::int16_t index,
                   SourceRange indexToken) {
    NotedSymbol symbol = symbolAt(ws, array);
    if (!symbol.note) return;
    // Without an array there are no bounds to compare with, so this warning ends the check.
    if (symbol.note->kind != Declared::Array) {
        addWarning(ws, arrayToken,
                   symbol.name + " is not an array, so its subscript reaches another cell");
        return;
    }
    NotedSymbol subscript = symbolAt(ws, index);
    // Only a literal or a constant has a value to judge here; a variable or temporary subscript is
    // left unchecked.
    if (!isKind(subscript, Declared::Literal) && !isKind(subscript, Declared::Constant)) return;
    const std::string* cell = ws.integerMemory.lineAt(index);
    if (!cell) return;
    int value = numberFromText(*cell);
    int cells = symbol.note->cells;
    // For 10 cells, subscript 9 passes and 10 warns that the elements are 0 to 9.
    if (value >= 0 && value < cells) return;
    addWarning(ws, indexToken,
               "the subscript " + decimalText(value) + " is outside " + symbol.name +
                   ", whose elements are 0 to " + std::to_string(cells - 1));
}
