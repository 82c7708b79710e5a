/*
 * Rebuilds a pane's lines as they were before a press from the lines it has now and the one splice
 * recorded for it; without a splice the pane is unchanged.
 */
#include "press_record.h"

#include <algorithm>

LinesBefore::LinesBefore(const PressRecord& record, PaneIndex pane, const Pane& after)
    : after_(after), splice_(nullptr) {
    auto splice = std::ranges::find(record.splices, pane, &PaneSplice::pane);
    if (splice != record.splices.end()) splice_ = &*splice;
}

int LinesBefore::count() const {
    if (!splice_) return after_.lineCount();
    // With 10 lines now, 3 inserted and 5 removed, there were 12 before; at() then shifts the
    // lines behind the splice by 2.
    return after_.lineCount() - static_cast<int>(splice_->inserted().size()) +
           splice_->removedCount;
}

// Before the splice's lines the pane is as it was; after them, shifted by what it changed.
const std::string& LinesBefore::at(int index) const {
    if (!splice_ || index < splice_->at) return *after_.lineAt(index);
    int removed = splice_->removedCount;
    if (index < splice_->at + removed)
        return splice_->removed()[static_cast<std::size_t>(index - splice_->at)];
    return *after_.lineAt(index - removed + static_cast<int>(splice_->inserted().size()));
}

std::string LinesBefore::top() const { return count() > 0 ? at(count() - 1) : std::string(); }

int LinesBefore::changedFrom() const { return splice_ ? splice_->at : count(); }
