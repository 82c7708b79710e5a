#pragma once
// What a dump shows of the workspace, as plain data: the sections in the dump's order (the
// nine panes, then Lexeme, Status, Registers and Source, one line each) and the source text.
// The dump, the recorded runs and the web page are all written from this one model.

#include <iosfwd>
#include <string>
#include <vector>

struct Workspace;

inline constexpr int NotAPane = -2;  // the selection of a one-line section

struct DumpSection {
    std::string title;
    int selected = NotAPane;  // a pane's selected index, -1 when none
    std::vector<std::string> lines;

    bool isPane() const { return selected != NotAPane; }
    bool operator==(const DumpSection&) const = default;
};

struct RunState {
    std::vector<DumpSection> sections;
    std::string sourceText;  // bytes, CR LF as two, as the source positions count them

    bool operator==(const RunState&) const = default;
};

RunState runStateOf(const Workspace& ws);

// One press as the dump prints it: "== HEADER", a "!! " line per box ("TITLE: TEXT"), then
// the sections from "-- Characters [S]" to the Source line.
void writeDump(std::ostream& out, const std::string& header, const std::vector<std::string>& boxes,
               const RunState& state);
