#pragma once
// The states in which the presses of one trace began, to stop a run that has come round to
// where it was: the same source selection (both ends), scanner registers and, for Parse and
// Compile, the same Parse Stack lines. Such a run would only go round again.
//
// The stack is known by a number that stands for its exact lines, kept up to date from the
// pane's changes, so a press costs the same however deep the stack is.

#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "pane.h"
#include "workspace.h"

class PressStates : private PaneListener {
public:
    // withStack: Parse and Compile; the Parse Stack pane is watched until destruction.
    PressStates(Workspace& ws, bool withStack);
    ~PressStates() override;
    PressStates(const PressStates&) = delete;
    PressStates& operator=(const PressStates&) = delete;

    // Records the state the next press begins in; false when an earlier press began in it.
    bool recordNew();

private:
    void lineInserted(int index) override { recount(index); }
    void lineRemoved(int index) override { recount(index); }
    void lineReplaced(int index) override { recount(index); }
    void linesCleared() override { stack_.clear(); }
    void selectionMoved(int) override {}
    void recount(int from);  // the numbers of the stack's lines from this index up

    Workspace& ws_;
    bool withStack_;
    // Line i of the stack is known by the number of (number of the lines below it, its text).
    std::unordered_map<std::string, int> stackNumbers_;
    std::vector<int> stack_;
    std::unordered_set<std::string> seen_;
};
