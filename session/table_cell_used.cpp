#include "table_cell_used.h"

#include <algorithm>

#include "grammar_tables.h"
#include "scanner.h"

namespace {

constexpr std::uint8_t ParseStackPane = 3;  // ORDER PANES

}  // namespace

std::optional<TableCell> cellUsedBy(const PressRecord& record, const Pane& parseStackAfter) {
    if (record.button != Button::Parse && record.button != Button::Compile) return {};
    if (record.outcome != Outcome::Continued) return {};
    // A step that went on took the Parse Stack's top off first, whatever the top was: the last
    // line before the press, which the splice removed or left in its head or tail.
    std::string top = topText(parseStackAfter);
    auto splice = std::ranges::find(record.splices, ParseStackPane, &PaneSplice::pane);
    if (splice != record.splices.end()) {
        int removed = splice->removedCount;
        int inserted = static_cast<int>(splice->inserted().size());
        int last = parseStackAfter.lineCount() - inserted + removed - 1;
        if (last < 0) return {};
        if (last < splice->at)
            top = *parseStackAfter.lineAt(last);
        else if (last < splice->at + removed)
            top = splice->removed()[static_cast<std::size_t>(last - splice->at)];
        else
            top = *parseStackAfter.lineAt(last - removed + inserted);
    }
    if (top.empty() || symbolKind(top) != SymbolKind::Nonterminal) return {};
    std::string lexeme = record.before.lexeme.substr(0, LexemeField::ReadLength);
    TableCell cell{nonterminalIndex(top), terminalIndex(tokenClassOfLexeme(lexeme))};
    if (cell.nonterminal > NonterminalCount || cell.terminal > TerminalCount) return {};
    return cell;
}

std::optional<TableCell> lastCellUsed(const History& history, const Workspace& ws) {
    if (history.done() == 0) return {};
    return cellUsedBy(history.records()[history.done() - 1], ws.parseStack);
}
