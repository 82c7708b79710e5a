/*
 * Works out the table cell from a press's record instead of noting it during the press: the stack
 * top and the lexeme from before the press give row and column.
 */
#include "table_cell_used.h"

#include "grammar_tables.h"
#include "scanner.h"

std::optional<TableCell> cellUsedBy(const PressRecord& record, const Pane& parseStackAfter) {
    if (record.button != Button::Parse && record.button != Button::Compile) return {};
    if (record.outcome != Outcome::Continued) return {};
    // A step that went on took the Parse Stack's top off first, whatever the top was.
    std::string top = LinesBefore(record, ParseStackPane, parseStackAfter).top();
    if (top.empty() || symbolKind(top) != SymbolKind::Nonterminal) return {};
    std::string lexeme = record.before.lexeme.substr(0, LexemeField::ReadLength);
    TableCell cell{nonterminalIndex(top), terminalIndex(tokenClassOfLexeme(lexeme))};
    // An index above its count names no cell, so the answer is empty.
    if (cell.nonterminal > NonterminalCount || cell.terminal > TerminalCount) return {};
    return cell;
}

std::optional<TableCell> lastCellUsed(const History& history, const Workspace& ws) {
    if (history.done() == 0) return {};
    // With done() at 3 this is records()[2].
    return cellUsedBy(history.records()[history.done() - 1], ws.parseStack);
}
