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

namespace {

void dumpRange(std::ostream& out, const SourceRange& range) { out << range.start << '-' << range.end << ' '; }

}  // namespace

void dumpHiddenFields(std::ostream& out, const Workspace& ws) {
    const FailureReport& failure = ws.lastFailure;
    out << "lastCharPosition=" << ws.lastCharPosition << " tokenStart=" << ws.tokenStart << '\n'
        << "failure=" << failure.message << '|' << failure.token.start << '-' << failure.token.end
        << '|' << failure.place.line << ':' << failure.place.column << '|' << failure.expected
        << '|' << failure.found << '|' << failure.name << '|' << failure.hint << '|'
        << failure.detail << '\n';
    out << "quadPositions=";
    for (int position : ws.quadPositions) out << position << ' ';
    out << "\ntokenRanges=";
    for (const SourceRange& range : ws.tokenRanges) dumpRange(out, range);
    out << "\ndataStackTokens=";
    for (const SourceRange& range : ws.dataStackTokens) dumpRange(out, range);
    out << "\nsymbolNotes=";
    for (const SymbolNote& note : ws.symbolNotes) {
        out << static_cast<int>(note.kind) << ',' << note.cells << ',';
        dumpRange(out, note.token);
    }
    out << "\nwarnings=";
    for (const Warning& warning : ws.warnings) {
        dumpRange(out, warning.token);
        out << warning.place.line << ':' << warning.place.column << ' ' << warning.text << '|';
    }
    out << "\ncompileFinished=" << ws.compileFinished << " compiledText=" << ws.compiledText << '\n';
}
