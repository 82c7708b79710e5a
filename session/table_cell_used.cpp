#include "table_cell_used.h"

#include <algorithm>

#include "grammar_tables.h"
#include "scanner.h"

namespace {

constexpr std::uint8_t ParseStackPane = 3;  // ORDER PANES

}  // namespace

std::optional<TableCell> cellUsedBy(const PressRecord& record) {
    if (record.button != Button::Parse && record.button != Button::Compile) return {};
    if (record.outcome != Outcome::Continued) return {};
    // A step that went on took the Parse Stack's top off first, whatever the top was.
    auto pop = std::find_if(record.changes.begin(), record.changes.end(),
                            [](const PaneEdit& c) { return c.pane == ParseStackPane; });
    if (pop == record.changes.end() || pop->kind != PaneEdit::Kind::Removed) return {};
    const std::string& top = pop->text;  // a symbol, shorter than any line the panes cut
    if (top.empty() || symbolKind(top) != SymbolKind::Nonterminal) return {};
    std::string lexeme = record.before.lexeme.substr(0, LexemeField::ReadLength);
    TableCell cell{nonterminalIndex(top), terminalIndex(tokenClassOfLexeme(lexeme))};
    if (cell.nonterminal > NonterminalCount || cell.terminal > TerminalCount) return {};
    return cell;
}

std::optional<TableCell> lastCellUsed(const History& history) {
    if (history.done() == 0) return {};
    return cellUsedBy(history.records()[history.done() - 1]);
}
