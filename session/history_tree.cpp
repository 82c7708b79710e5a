#include "history_tree.h"

#include <algorithm>

HistoryTree::HistoryTree(History& history, const Workspace& ws) : history_(history), ws_(ws) {
    history_.observers.push_back(this);
}

HistoryTree::~HistoryTree() { std::erase(history_.observers, static_cast<HistoryObserver*>(this)); }

const TreeUndo& HistoryTree::afterPress(Button button, Outcome outcome) {
    // The history dropped the presses taken back before this one.
    if (changes_.size() + 1 != history_.done()) changes_.clear();
    changes_.push_back(tree_.follow(ws_, button, outcome));
    ++changeCount_;
    return changes_.back();
}

TreeLinesSplice HistoryTree::linesBackWouldChange() const {
    if (changes_.empty() || changes_.size() != history_.done()) return {};
    return tree_.linesTakenBack(changes_.back());
}

// Only the presses the tree has followed since the history began can be taken back.
void HistoryTree::movedBack() {
    if (changes_.size() != history_.done() + 1) return;
    tree_.undo(std::move(changes_.back()));
    changes_.pop_back();
    ++changeCount_;
}

void HistoryTree::movedForward() {
    if (changes_.size() + 1 != history_.done()) return;
    const PressRecord& again = history_.records()[changes_.size()];
    changes_.push_back(tree_.follow(ws_, again.button, again.outcome));
    ++changeCount_;
}

// Its press can no longer be taken back.
void HistoryTree::droppedOldest() {
    if (!changes_.empty()) changes_.pop_front();
}
