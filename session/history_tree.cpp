#include "history_tree.h"

const TreeChange& HistoryTree::afterPress(const Workspace& ws, Button button, Outcome outcome) {
    // The history dropped the presses taken back before this one.
    if (changes_.size() + 1 != history_.done()) changes_.clear();
    changes_.push_back(tree_.follow(ws, button, outcome));
    return changes_.back();
}

void HistoryTree::followHistory(const Workspace& ws) {
    while (changes_.size() > history_.done()) {
        tree_.undo(std::move(changes_.back()));
        changes_.pop_back();
    }
    while (changes_.size() < history_.done()) {
        const PressRecord& again = history_.records()[changes_.size()];
        changes_.push_back(tree_.follow(ws, again.button, again.outcome));
    }
}

TreeLinesChange HistoryTree::followBack() {
    if (changes_.size() <= history_.done()) return {};
    TreeLinesChange lines = tree_.linesTakenBack(changes_.back());
    tree_.undo(std::move(changes_.back()));
    changes_.pop_back();
    return lines;
}
