#pragma once
// A run kept as its changes: the start state, then for each press what it changed. A press
// touches a few lines at the ends of a few panes, so the changes stay small where copies of
// every state would grow with the run's length times the panes' lengths.

#include <string>
#include <string_view>
#include <vector>

#include "dump.h"
#include "explanation.h"
#include "parse_tree.h"

// Lines [at, at + removed) of a section give way to `inserted`.
struct SectionSplice {
    int section;
    int at;
    int removed;
    std::vector<std::string> inserted;

    bool operator==(const SectionSplice&) const = default;
};

struct SelectionMove {
    int section;
    int selected;

    bool operator==(const SelectionMove&) const = default;
};

struct RecordedPress {
    std::string button;           // "Scan", "Parse", "Compile", "QuadFile" or "Back"
    std::vector<ShownBox> boxes;  // in the order shown
    std::vector<SectionSplice> splices;
    std::vector<SelectionMove> selections;
    TreeLinesSplice treeLines;  // of the parse tree the run grows
    int treeMark = -1;          // the tree line of the press's node, or -1
    Explanation explanation;    // why the press did what it did
    // A replay's Back that undid a press: it restores the lines that press changed, which are
    // in the record already, so it keeps no changes of its own. A reader takes the press back
    // as the history does: the latest press in effect that is not itself a Back.
    bool takesBack = false;
};

inline constexpr std::string_view BackButton = "Back";

struct RecordedRun {
    std::string name;              // what the run is of, for the page's caption
    bool numberedAsSteps = false;  // "== step N K" headers instead of "== press N"
    DumpState start;
    bool hasTree = false;  // a Scan run builds no parse tree
    std::vector<TreeLine> startTree;
    std::vector<RecordedPress> presses;
    bool stepLimit = false;  // the run was stopped before its end
    bool full = false;       // the record reached its budget: the presses after are not in it
};

// What the record's lines and texts take in memory, roughly: the figure its budget counts.
std::size_t stateBytes(const DumpState& state);
std::size_t changesBytes(const RecordedPress& press);

// The most a run's record holds, in bytes of its lines and texts; a whole Compile run of the
// largest source makes a page of 2.4 MB. The press that would pass it is not recorded, nor any
// after it, and the record says it is full.
inline constexpr std::size_t RecordBudget = std::size_t{32} << 20;

void applyPress(DumpState& state, const RecordedPress& press);

// A recorded run's states and tree lines one press after another from its start, each Back
// that undid a press taken back through what this reader applied.
class RunStates {
public:
    explicit RunStates(const RecordedRun& run);
    void apply(const RecordedPress& press);  // the next press of the run
    const DumpState& state() const { return state_; }
    const std::vector<TreeLine>& treeLines() const { return tree_; }

private:
    DumpState state_;
    std::vector<TreeLine> tree_;
    bool takesBack_;                       // the run holds a Back that undid a press
    std::vector<RecordedPress> takeBack_;  // per press in effect, the changes that undo it
};

// "== press N" or "== step N K", the dump's header line of press `number` (from 1).
std::string pressHeader(const RecordedRun& run, std::size_t number);
