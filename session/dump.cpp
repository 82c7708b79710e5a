#include "dump.h"

#include <ostream>

namespace {

DumpSection paneSection(const Pane& pane) {
    DumpSection section{pane.title(), pane.selectedIndex(), {}};
    section.lines.reserve(static_cast<std::size_t>(pane.lineCount()));
    for (int i = 0, n = pane.lineCount(); i < n; ++i) section.lines.push_back(*pane.lineAt(i));
    return section;
}

DumpSection lineSection(std::string title, std::string line) {
    return {std::move(title), NotAPane, {std::move(line)}};
}

std::string registersLine(const Workspace& ws) {
    return "StepMode=" + std::to_string(static_cast<int>(ws.stepMode)) +
           " scanState=" + std::to_string(ws.scanState) +
           " pushbackPending=" + std::to_string(ws.pushbackPending) +
           " lastChar=" + std::to_string(ws.lastChar) + " lastTokenClass=" + ws.lastTokenClass +
           " readingStarted=" + std::to_string(ws.readingStarted);
}

std::string sourceLine(const SourcePane& source) {
    return "selection=" + std::to_string(source.selectionStart()) + ',' +
           std::to_string(source.selectionEnd()) +
           " modified=" + std::to_string(source.isModified());
}

}  // namespace

std::vector<DumpSection> lineSectionsOf(const Workspace& ws) {
    return {lineSection("Lexeme", ws.lexeme.shownText()), lineSection("Status", ws.status.text()),
            lineSection("Registers", registersLine(ws)),
            lineSection("Source", sourceLine(ws.source))};
}

std::string sourceTextOf(const SourcePane& source) {
    std::string text(static_cast<std::size_t>(source.textLength()), '\0');
    for (std::size_t i = 0; i < text.size(); ++i)
        text[i] = static_cast<char>(source.charAt(static_cast<int>(i)));
    return text;
}

DumpState dumpStateOf(const Workspace& ws) {
    DumpState state;
    for (const Pane* pane : ws.panes()) state.sections.push_back(paneSection(*pane));
    for (DumpSection& section : lineSectionsOf(ws)) state.sections.push_back(std::move(section));
    state.sourceText = sourceTextOf(ws.source);
    return state;
}

std::string boxLine(const ShownBox& box) { return box.title + ": " + box.text; }

void dumpSections(std::ostream& out, const DumpState& state) {
    for (const DumpSection& section : state.sections) {
        out << "-- " << section.title;
        if (section.isPane()) out << " [" << section.selected << ']';
        out << '\n';
        for (const std::string& line : section.lines) out << line << '\n';
    }
}

void dumpWorkspace(std::ostream& out, const Workspace& ws) { dumpSections(out, dumpStateOf(ws)); }

void dumpPress(std::ostream& out, const std::string& header, const std::vector<ShownBox>& boxes,
               const DumpState& state) {
    out << header << '\n';
    for (const ShownBox& box : boxes) out << "!! " << boxLine(box) << '\n';
    dumpSections(out, state);
}

void dumpPress(std::ostream& out, const std::string& header, const std::vector<ShownBox>& boxes,
               const Workspace& ws) {
    dumpPress(out, header, boxes, dumpStateOf(ws));
}
