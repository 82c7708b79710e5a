/*
 * Copies the workspace's loose fields into a value and writes such a value back; both directions
 * walk panes() in the same order, so an index into selected means the same pane in each.
 */
#include "workspace_fields.h"

WorkspaceFields fieldsOf(const Workspace& ws) {
    WorkspaceFields f;
    const auto panes = ws.panes();
    for (std::size_t i = 0; i < panes.size(); ++i) f.selected[i] = panes[i]->selectedIndex();
    f.lexeme = ws.lexeme.shownText();
    f.status = ws.status.text();
    f.stepMode = ws.stepMode;
    f.selectionStart = ws.source.selectionStart();
    f.selectionEnd = ws.source.selectionEnd();
    f.modified = ws.source.isModified();
    f.registers = ws.registers;
    f.hidden = ws.hidden;
    return f;
}

// Views are told only of what differs, so that a step back repaints no more than a press.
void restoreFields(Workspace& ws, const WorkspaceFields& f) {
    // The indexes count lines as they stood when the value was taken; no lines are put back here.
    const auto panes = ws.panes();
    for (std::size_t i = 0; i < panes.size(); ++i)
        if (panes[i]->selectedIndex() != f.selected[i]) panes[i]->selectLine(f.selected[i]);
    if (ws.lexeme.shownText() != f.lexeme) ws.lexeme.setLexemeText(f.lexeme);
    if (ws.status.text() != f.status) ws.status.setStatus(f.status);
    ws.stepMode = f.stepMode;
    ws.registers = f.registers;
    ws.hidden = f.hidden;
    ws.source.select(f.selectionStart, f.selectionEnd);
    // Set last, so the recorded flag stands whatever the calls above did to it.
    ws.source.setModified(f.modified);
}
