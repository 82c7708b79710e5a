/*
 * Detects a repeated state by joining the selection, the scanner registers and a number for the
 * whole stack into one string kept in a set. With the stack watched, pane changes renumber its
 * lines from the changed index up, so recordNew only reads the last number.
 */
#include "press_states.h"

PressStates::PressStates(Workspace& ws, bool withStack) : ws_(ws), withStack_(withStack) {
    if (!withStack_) return;
    ws_.parseStack.setListener(this);
    recount(0);
}

PressStates::~PressStates() {
    // Unhooks the listener so the pane does not call a destroyed object.
    if (withStack_) ws_.parseStack.setListener(nullptr);
}

void PressStates::recount(int from) {
    stack_.resize(static_cast<std::size_t>(from));
    for (int i = from, n = ws_.parseStack.lineCount(); i < n; ++i) {
        // Lines A, B get keys "0 A" and "1 B", numbered 1 and 2. Replacing B with C makes "1 C"
        // number 3; putting B back finds 2 again, so equal stacks share a number.
        int below = stack_.empty() ? 0 : stack_.back();
        std::string key = std::to_string(below) + ' ' + *ws_.parseStack.lineAt(i);
        auto [entry, added] =
            stackNumbers_.emplace(std::move(key), static_cast<int>(stackNumbers_.size()) + 1);
        stack_.push_back(entry->second);
    }
}

bool PressStates::recordNew() {
    std::string state =
        std::to_string(ws_.source.selectionStart()) + ',' +
        std::to_string(ws_.source.selectionEnd()) + ' ' + std::to_string(ws_.scanState) + ' ' +
        (ws_.pushbackPending ? '1' : '0') + ' ' + std::to_string(ws_.lastChar) + ' ' +
        (ws_.readingStarted ? '1' : '0') + ' ' +
        std::to_string(stack_.empty() ? 0 : stack_.back()) + ' ' + ws_.lastTokenClass;
    return seen_.insert(std::move(state)).second;
}
