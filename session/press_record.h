#pragma once
// What one press changed, as plain data: enough to undo it and to make it again without the
// press (no box, no file). A history is a list of these, first press first; walking the list
// from its start turns the workspace as it was before the first press into the workspace after
// each press in turn:
//   - the fields: record k's `before` are the workspace's fields before press k, and so after
//     press k - 1; after the last press they are the workspace's own;
//   - the lines: each pane goes from before to after press k by record k's `changes` in order;
//   - the lists kept beside the panes (quadPositions ... compiledText): by record k's
//     `sideLists`, each a change at the list's end.
// Backwards, the same records undone in reverse order, each change inverted.

#include <cstdint>
#include <string>
#include <vector>

#include "button.h"
#include "press.h"
#include "workspace_fields.h"

// A line put into or taken out of a pane. Every line operation is one or more of these: a
// replaced line is removed and inserted at its index, a cleared pane loses its lines from the
// last to the first.
struct PaneEdit {
    enum class Kind : std::uint8_t { Inserted, Removed };
    std::uint8_t pane;  // ORDER PANES: the index in Workspace::panes()
    Kind kind;
    int index;         // the line's index when it was inserted or removed
    std::string text;  // the line's text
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

struct PressRecord {
    Button button;
    Outcome outcome;
    WorkspaceFields before;
    std::vector<PaneEdit> changes;  // in the order they were made
    SideLists<TailSplice> sideLists;
};
