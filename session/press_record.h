#pragma once
// What one press did, as plain data, recorded once: enough to undo it, to make it again
// without the press (no box, no file), to take its parse tree back, and to write it into an
// exported run. A history is a list of these, first press first; walking the list from its
// start turns the workspace as it was before the first press into the workspace after each
// press in turn:
//   - the fields: record k's `before` are the workspace's fields before press k;
//   - the lines: each pane goes from before to after press k by record k's splices;
//   - the lists kept beside the panes (quadPositions ... compiledText): by record k's
//     `sideLists`, each a change at the list's end.
// Backwards, the same records undone in reverse order, each change inverted.

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "button.h"
#include "explanation.h"
#include "headless_boxes.h"
#include "parse_tree.h"
#include "press.h"
#include "workspace_fields.h"

// ORDER PANES: a pane's index in Workspace::panes() and in PaneSplice::pane
enum PaneIndex : std::uint8_t {
    CharactersPane,
    StatesPane,
    TokenHistoryPane,
    ParseStackPane,
    DataStackPane,
    SymbolTablePane,
    QuadsPane,
    IntegerMemoryPane,
    StringMemoryPane,
};

// Lines [at, at + removed().size()) of a pane gave way to inserted(): the lines between the
// longest head and tail the press left alike, so a push or a pop keeps one line or two.
struct PaneSplice {
    std::uint8_t pane;  // ORDER PANES: the index in Workspace::panes()
    int at;
    int removedCount;
    std::vector<std::string> lines;  // the removed, then the inserted

    std::span<const std::string> removed() const {
        return {lines.data(), static_cast<std::size_t>(removedCount)};
    }
    std::span<const std::string> inserted() const {
        return std::span<const std::string>(lines).subspan(static_cast<std::size_t>(removedCount));
    }
};

// A list that a press changed at its end: its first `kept` entries stayed; of `entries`, the
// first `removed` followed them before the press, the rest after it (a reset removes all, an
// emitted quad adds one). One list holds both, so an unchanged list costs little.
template <class List>
struct TailSplice {
    std::uint32_t kept = 0;
    std::uint32_t removed = 0;
    List entries;
};

// Of each list, its change when it changed: most presses change one list or none.
template <class List>
using ChangedTail = std::unique_ptr<TailSplice<List>>;

struct PressRecord {
    Button button;
    Outcome outcome;
    WorkspaceFields before;
    std::vector<PaneSplice> splices;  // at most one a pane, in the order of the panes
    std::unique_ptr<SideLists<ChangedTail>> sideLists;  // none when no list changed
    std::vector<ShownBox> boxes;                        // in the order shown
    // Of the parse tree, when the recording follows it: how to take the press back, and the
    // tree's lines the press changed with the line of its node (-1: none), for the page.
    TreeUndo tree;
    TreeLinesSplice treeLines;
    int treeMark = -1;
    Explanation explanation;  // made once, when the press ends
    // What the record held when it was made, as the history counts it: Back and Forward move
    // the tree's undo out and back, and the count must go down by what it went up.
    std::size_t bytes = 0;
};

// A pane's lines as the record's press found them, read through its splice from the pane as
// the press left it: no copy of the pane is kept or made.
class LinesBefore {
public:
    LinesBefore(const PressRecord& record, PaneIndex pane, const Pane& after);
    int count() const;
    const std::string& at(int index) const;  // 0 <= index < count()
    std::string top() const;                 // the last line; empty when there is none
    // The first line the press changed (count() when none): the lines before it stayed.
    int changedFrom() const;

private:
    const Pane& after_;
    const PaneSplice* splice_;
};
