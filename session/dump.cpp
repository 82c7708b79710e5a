#include "dump.h"

#include <ostream>

namespace {

void dumpPane(std::ostream& out, const Pane& pane) {
    out << "-- " << pane.title() << " [" << pane.selectedIndex() << "]\n";
    for (int i = 0, n = pane.lineCount(); i < n; ++i) out << *pane.lineAt(i) << '\n';
}

}  // namespace

void dumpWorkspace(std::ostream& out, const Workspace& ws) {
    for (const Pane* pane : ws.panes()) dumpPane(out, *pane);
    out << "-- Lexeme\n" << ws.lexeme.shownText() << '\n';
    out << "-- Status\n" << ws.status.text() << '\n';
    out << "-- Registers\n"
        << "StepMode=" << static_cast<int>(ws.stepMode) << " scanState=" << ws.scanState
        << " pushbackPending=" << ws.pushbackPending << " lastChar=" << ws.lastChar
        << " lastTokenClass=" << ws.lastTokenClass << " readingStarted=" << ws.readingStarted
        << '\n';
    out << "-- Source\n"
        << "selection=" << ws.source.selectionStart() << ',' << ws.source.selectionEnd()
        << " modified=" << ws.source.isModified() << '\n';
}

void dumpPress(std::ostream& out, const std::string& header, const std::vector<ShownBox>& boxes,
               const Workspace& ws) {
    out << header << '\n';
    for (const ShownBox& box : boxes) out << "!! " << box.title << ": " << box.text << '\n';
    dumpWorkspace(out, ws);
}
