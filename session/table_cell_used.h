#pragma once
// The parse table cell that the press last in effect looked up, read off its record in the
// history: the same after a press, a run that pressed by itself, Back and Forward.

#include <optional>

#include "history.h"

struct TableCell {
    int nonterminal;  // the row, 1 to NonterminalCount
    int terminal;     // the column, 1 to TerminalCount
};

// The cell the record's press looked up, read with the Parse Stack as that press left it.
std::optional<TableCell> cellUsedBy(const PressRecord& record, const Pane& parseStackAfter);

// The cell of the latest press in effect, the workspace as it left it; nothing before the
// first press or when that press looked no cell up.
std::optional<TableCell> lastCellUsed(const History& history, const Workspace& ws);
