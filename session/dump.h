#pragma once
// The workspace as text, exactly as quillonc's trace prints a press: compared byte for byte
// with golden files and teachers' traces, and by the window's tests with a headless run.
// The text is written from DumpState, the same content as data, which recorded runs keep.

#include <iosfwd>
#include <string>
#include <vector>

#include "headless_boxes.h"
#include "workspace.h"
#include "workspace_fields.h"

inline constexpr int NotAPane = -2;  // the selection of a one-line section

// One section: a pane ("-- Quads [S]" and its lines) or a line of its own ("-- Lexeme").
struct DumpSection {
    std::string title;
    int selected = NotAPane;  // a pane's selected index, -1 when none
    std::vector<std::string> lines;

    bool isPane() const { return selected != NotAPane; }
    bool operator==(const DumpSection&) const = default;
};

struct DumpState {
    std::vector<DumpSection> sections;  // the nine panes, then Lexeme, Status, Registers, Source
    std::string sourceText;  // not printed: the text that the Source line's selection is in

    bool operator==(const DumpState&) const = default;
};

DumpState dumpStateOf(const Workspace& ws);

// The parts of dumpStateOf after the nine panes (which ws.panes() gives in place): the four
// one-line sections, which the fields alone make; the source text is sourceText(ws.source).
std::vector<DumpSection> lineSectionsOf(const WorkspaceFields& fields);
std::vector<DumpSection> lineSectionsOf(const Workspace& ws);

// "TITLE: TEXT", the box's line after its "!! ".
std::string boxLine(const ShownBox& box);

// The sections from "-- Characters" to "-- Source", every line ended by LF.
void dumpSections(std::ostream& out, const DumpState& state);
void dumpWorkspace(std::ostream& out, const Workspace& ws);

// The header line (e.g. "== press 3"), a "!! TITLE: TEXT" line per box, then the sections.
void dumpPress(std::ostream& out, const std::string& header, const std::vector<ShownBox>& boxes,
               const DumpState& state);
void dumpPress(std::ostream& out, const std::string& header, const std::vector<ShownBox>& boxes,
               const Workspace& ws);

// The fields the dump leaves out (the positions kept for reports, the lists beside the panes,
// the compilation's text), one line each: for tests that compare whole workspaces.
void dumpHiddenFields(std::ostream& out, const Workspace& ws);
