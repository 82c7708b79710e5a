#pragma once
// The parse tree of the presses in effect in a history: it follows each press, and Back and
// Forward through the changes it kept of each, so taking presses back copies no tree.

#include <vector>

#include "history.h"
#include "parse_tree.h"

class HistoryTree {
public:
    explicit HistoryTree(const History& history) : history_(history) {}

    const ParseTree& tree() const { return tree_; }
    // After each press, which the history has counted already; gives what the tree did.
    const TreeChange& afterPress(const Workspace& ws, Button button, Outcome outcome);
    // After each Back or Forward: Forward makes one press again, which the tree follows while
    // the workspace is as that press left it.
    void followHistory(const Workspace& ws);
    // After one Back: the tree's lines it changed, none when there was no press to take back.
    TreeLinesChange followBack();
    void historyEnded() { changes_.clear(); }  // its presses will not be taken back
    void newText() {  // New or Open: the text's runs and their tree ended too
        tree_ = ParseTree();
        changes_.clear();
    }

private:
    const History& history_;
    ParseTree tree_;
    std::vector<TreeChange> changes_;  // what each press in effect changed, the first first
};
