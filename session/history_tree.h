#pragma once
// The parse tree of the presses in effect in a history: it follows each press, and each Back
// and Forward as it is made, through the changes it kept of each press, so taking presses back
// copies no tree.

#include <deque>

#include "history.h"
#include "parse_tree.h"

class HistoryTree final : private HistoryObserver {
public:
    HistoryTree(History& history, const Workspace& ws);
    ~HistoryTree();
    HistoryTree(const HistoryTree&) = delete;
    HistoryTree& operator=(const HistoryTree&) = delete;

    const ParseTree& tree() const { return tree_; }
    // How many times the tree has changed: a view that missed more than one lays it out afresh.
    unsigned long changes() const { return changeCount_; }
    // After each press, which the history has counted already; gives what the tree did.
    const TreeUndo& afterPress(Button button, Outcome outcome);
    // The tree's lines that a Back now would change: none when it has no press to take back.
    TreeLinesSplice linesBackWouldChange() const;
    void historyEnded() { changes_.clear(); }  // its presses will not be taken back
    void newText() {  // New or Open: the text's runs and their tree ended too
        tree_ = ParseTree();
        changes_.clear();
        ++changeCount_;
    }

private:
    void movedBack() override;
    void movedForward() override;
    void droppedOldest() override;

    History& history_;
    const Workspace& ws_;
    ParseTree tree_;
    std::deque<TreeUndo> changes_;  // what each press in effect changed, the first first
    unsigned long changeCount_ = 0;
};
