#pragma once
// Every field of the workspace besides the panes' lines, the lists beside them (PressRecord's
// side lists) and the source text, as one plain value: what a press may change outside the lines,
// taken before each press so that it can be given back exactly. The source text is not here: no
// press changes it.

#include <array>
#include <string>

#include "workspace.h"

struct WorkspaceFields {
    std::array<int, 9> selected{};  // ORDER PANES: each pane's selected index, -1 for none
    std::string lexeme;             // as shown, up to 80 characters
    std::string status;
    StepMode stepMode = StepMode::Idle;
    int selectionStart = 0;  // the source's, the reader's position
    int selectionEnd = 0;
    bool modified = false;
    ScannerRegisters registers;
    HiddenFields hidden;
    bool operator==(const WorkspaceFields&) const = default;
};

WorkspaceFields fieldsOf(const Workspace& ws);
void restoreFields(Workspace& ws, const WorkspaceFields& fields);
