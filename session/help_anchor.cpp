/*
 * Maps the latest press in effect to a help anchor by the first word of its explanation's kind.
 * Only an expansion looks further, at whether the table cell it used is among the grammar
 * analysis's differences.
 */
#include "help_anchor.h"

#include <algorithm>

#include "grammar_analysis.h"
#include "table_cell_used.h"

namespace {

bool departs(const TableCell& cell) {
    return std::ranges::any_of(grammarAnalysis().differences, [&](const CellDifference& d) {
        return d.nonterminal == cell.nonterminal && d.terminal == cell.terminal;
    });
}

}  // namespace

std::string helpAnchorInEffect(const History& history, const Workspace& ws) {
    if (history.done() == 0) return "concepts";
    const PressRecord& record = history.records()[history.done() - 1];
    const std::string& kind = record.explanation.kind;
    std::string word = kind.substr(0, kind.find(' '));
    if (word == "token") return "concept-scanner";
    // Drops the five characters "run {" and the closing brace: a kind of 10 characters keeps 4,
    // from index 5.
    if (word == "run") return "action-" + kind.substr(5, kind.size() - 6);  // "run {NAME}"
    if (word == "expand") {
        std::optional<TableCell> cell = cellUsedBy(record, ws.parseStack);
        return cell && departs(*cell) ? "concept-departures" : "concept-first-follow";
    }
    if (word == "compile") return "concept-actions";  // "compile all"
    if (word == "quadfile") return "concept-memory";
    return "concept-ll1";  // start, end, epsilon, match and fail: the parse's own moves
}
