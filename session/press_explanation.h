#pragma once
// Why a press did what it did, in words: made once, when the press ends, from its record (the
// fields before it and what it changed in each pane), the workspace it left and the constant
// tables of the scanner and the grammar. Nothing is run again: the cell of the parse table
// that was used is explained by the FIRST and FOLLOW sets the grammar's analysis derives.

#include <string>

#include "press_record.h"

Explanation explainPress(const PressRecord& record, const Workspace& after);

// A Back that took back the press `undone` records, or nothing when there was none.
Explanation explainBack(const PressRecord* undone);

// "## KIND -- TEXT": the line that quillonc's --explain prints after a press's header.
std::string explanationLine(const Explanation& explanation);
