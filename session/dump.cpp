/*
 * Turns a workspace into the text that traces and golden files are compared by. There are two ways
 * to it: dumpStateOf copies the content into a DumpState that dumpSections prints later, while
 * dumpWorkspace prints the panes in place. Both take the one-line sections from lineSectionsOf and
 * their titles from dumpTitle, and both must give the same bytes, so a change of layout in one
 * belongs in the other too. dumpHiddenFields stands apart and writes what these leave out.
 */
#include "dump.h"

#include <ostream>

namespace {

// Copies the lines, so the section stays as it is when the pane changes later. A pane with nothing
// selected carries -1, which differs from NotAPane, so its title still prints "[-1]".
DumpSection paneSection(const Pane& pane) {
    DumpSection section{pane.title(), pane.selectedIndex(), {}};
    section.lines.reserve(static_cast<std::size_t>(pane.lineCount()));
    for (int i = 0, n = pane.lineCount(); i < n; ++i) section.lines.push_back(*pane.lineAt(i));
    return section;
}

DumpSection lineSection(std::string title, std::string line) {
    return {std::move(title), NotAPane, {std::move(line)}};
}

std::string registersLine(const WorkspaceFields& f) {
    // The step mode is written as its number, so reordering the StepMode enumerators would change
    // the dump. Names, spaces and order here are part of the compared text as well.
    return "StepMode=" + std::to_string(static_cast<int>(f.stepMode)) +
           " scanState=" + std::to_string(f.registers.scanState) +
           " pushbackPending=" + std::to_string(f.registers.pushbackPending) +
           " lastChar=" + std::to_string(f.registers.lastChar) +
           " lastTokenClass=" + f.registers.lastTokenClass +
           " readingStarted=" + std::to_string(f.registers.readingStarted);
}

std::string sourceLine(const WorkspaceFields& f) {
    return "selection=" + std::to_string(f.selectionStart) + ',' + std::to_string(f.selectionEnd) +
           " modified=" + std::to_string(f.modified);
}

}  // namespace

// The order of these four is the order in which they are printed after the panes.
std::vector<DumpSection> lineSectionsOf(const WorkspaceFields& fields) {
    return {lineSection("Lexeme", fields.lexeme), lineSection("Status", fields.status),
            lineSection("Registers", registersLine(fields)),
            lineSection("Source", sourceLine(fields))};
}

std::vector<DumpSection> lineSectionsOf(const Workspace& ws) {
    // Going through the fields keeps both overloads to one wording, so a dump made from recorded
    // fields matches one made from a live workspace.
    return lineSectionsOf(fieldsOf(ws));
}

DumpState dumpStateOf(const Workspace& ws) {
    DumpState state;
    for (const Pane* pane : ws.panes()) state.sections.push_back(paneSection(*pane));
    // The sections come from a temporary list that the loop keeps alive, so they can be moved out
    // instead of copied.
    for (DumpSection& section : lineSectionsOf(ws)) state.sections.push_back(std::move(section));
    state.sourceText = sourceText(ws.source);
    return state;
}

std::string boxLine(const ShownBox& box) { return box.title + ": " + box.text; }

namespace {

// "-- Quads [S]" for a pane, "-- Lexeme" for a section of one line.
void dumpTitle(std::ostream& out, const std::string& title, int selected) {
    out << "-- " << title;
    // The test is against NotAPane and not for a negative number, because -1 has to be printed for
    // a pane.
    if (selected != NotAPane) out << " [" << selected << ']';
    out << '\n';
}

// With no boxes the header line stands alone.
void dumpBoxes(std::ostream& out, const std::string& header, const std::vector<ShownBox>& boxes) {
    out << header << '\n';
    for (const ShownBox& box : boxes) out << "!! " << boxLine(box) << '\n';
}

}  // namespace

void dumpSections(std::ostream& out, const DumpState& state) {
    for (const DumpSection& section : state.sections) {
        dumpTitle(out, section.title, section.selected);
        for (const std::string& line : section.lines) out << line << '\n';
    }
}

// The panes straight from the workspace, not through a copy: a trace prints thousands of them.
void dumpWorkspace(std::ostream& out, const Workspace& ws) {
    for (const Pane* pane : ws.panes()) {
        dumpTitle(out, pane->title(), pane->selectedIndex());
        for (int i = 0, n = pane->lineCount(); i < n; ++i) out << *pane->lineAt(i) << '\n';
    }
    // These follow the panes, as in dumpStateOf; each holds exactly one line, so front() is all of
    // it.
    for (const DumpSection& section : lineSectionsOf(ws)) {
        dumpTitle(out, section.title, section.selected);
        out << section.lines.front() << '\n';
    }
}

void dumpPress(std::ostream& out, const std::string& header, const std::vector<ShownBox>& boxes,
               const DumpState& state) {
    // The boxes go before the sections in both overloads; they differ in whether the state is a
    // copy or the live workspace.
    dumpBoxes(out, header, boxes);
    dumpSections(out, state);
}

void dumpPress(std::ostream& out, const std::string& header, const std::vector<ShownBox>& boxes,
               const Workspace& ws) {
    dumpBoxes(out, header, boxes);
    dumpWorkspace(out, ws);
}

namespace {

void dumpRange(std::ostream& out, const SourceRange& range) {
    // The trailing space separates entries in a list: ranges 4 to 9 and 12 to 15 print as "4-9
    // 12-15 ".
    out << range.start << '-' << range.end << ' ';
}

}  // namespace

void dumpHiddenFields(std::ostream& out, const Workspace& ws) {
    // lastFailure must hold a report by the time this is called.
    const FailureReport& failure = *ws.hidden.lastFailure;
    out << "lastCharPosition=" << ws.hidden.lastCharPosition
        << " tokenStart=" << ws.hidden.tokenStart << '\n'
        << "failure=" << failure.message << '|' << failure.token.start << '-' << failure.token.end
        << '|' << failure.place.line << ':' << failure.place.column << '|';
    // Bars part the fields of the report and spaces part the expected terminals, so an empty list
    // still leaves its place between two bars.
    for (const std::string& terminal : failure.expected) out << terminal << ' ';
    out << '|' << failure.found << '|' << failure.semicolonMissing << '|' << failure.name << '|'
        << failure.hint << '|' << failure.detail << '\n';
    out << "quadPositions=";
    for (int position : ws.sideLists.quadPositions) out << position << ' ';
    // The line break that ends a list is written with the next label, so an empty list leaves a
    // bare label such as "tokenRanges=" on its line.
    out << "\ntokenRanges=";
    for (const SourceRange& range : ws.sideLists.tokenRanges) dumpRange(out, range);
    out << "\ndataStackTokens=";
    for (const SourceRange& range : ws.sideLists.dataStackTokens) dumpRange(out, range);
    out << "\nsymbolNotes=";
    for (const SymbolNote& note : ws.sideLists.symbolNotes) {
        // The kind is printed as its number, which ties this text to the order of the enumerators.
        out << static_cast<int>(note.kind) << ',' << note.cells << ',';
        dumpRange(out, note.token);
    }
    out << "\nwarnings=";
    for (const Warning& warning : ws.sideLists.warnings) {
        dumpRange(out, warning.token);
        out << warning.place.line << ':' << warning.place.column << ' ' << warning.text << '|';
    }
    // The compiled text is written as it stands, with any line breaks it has, so it comes last,
    // where it cannot run into another field.
    out << "\ncompileFinished=" << ws.hidden.compileFinished
        << " compiledText=" << ws.sideLists.compiledText << '\n';
}
