#include "history.h"

#include <algorithm>

// Writes each change of one pane into the press being recorded.
class History::PaneTap : public PaneRecorder {
public:
    PaneTap(History& history, std::uint8_t pane) : history_(&history), pane_(pane) {}

    void lineInserted(int index, const std::string& text) override {
        add(LineChange::Kind::Inserted, index, text);
    }
    void lineRemoved(int index, std::string text) override {
        add(LineChange::Kind::Removed, index, std::move(text));
    }
    void lineReplaced(int index, std::string oldText, const std::string& newText) override {
        add(LineChange::Kind::Removed, index, std::move(oldText));
        add(LineChange::Kind::Inserted, index, newText);
    }
    void linesCleared(std::vector<std::string> lines) override {
        for (std::size_t i = lines.size(); i-- > 0;)
            add(LineChange::Kind::Removed, static_cast<int>(i), std::move(lines[i]));
    }

private:
    void add(LineChange::Kind kind, int index, std::string text) {
        history_->recording_->changes.push_back({pane_, kind, index, std::move(text)});
    }

    History* history_;
    std::uint8_t pane_;
};

namespace {

// A press mostly leaves the list as it was or adds to its end: one comparison tells.
TailChange tailChange(const std::vector<int>& before, const std::vector<int>& after) {
    TailChange change;
    if (after.size() >= before.size() && std::equal(before.begin(), before.end(), after.begin())) {
        change.kept = before.size();
        change.added.assign(after.begin() + static_cast<std::ptrdiff_t>(before.size()), after.end());
        return change;
    }
    auto differ = std::mismatch(before.begin(), before.end(), after.begin(), after.end());
    change.kept = static_cast<std::size_t>(differ.first - before.begin());
    change.removed.assign(differ.first, before.end());
    change.added.assign(differ.second, after.end());
    return change;
}

void replaceTail(std::vector<int>& list, std::size_t kept, const std::vector<int>& tail) {
    list.resize(kept);
    list.insert(list.end(), tail.begin(), tail.end());
}

std::size_t heapBytes(const std::string& text) {
    return text.capacity() > std::string().capacity() ? text.capacity() + 1 : 0;
}

std::size_t heapBytes(const WorkspaceFields& f) {
    return heapBytes(f.lexeme) + heapBytes(f.status) + heapBytes(f.lastTokenClass) +
           heapBytes(f.lastFailure.message) + heapBytes(f.lastFailure.expected) +
           heapBytes(f.lastFailure.found);
}

}  // namespace

History::History(Workspace& ws) : ws_(ws) {
    for (std::uint8_t pane = 0; pane < ws.panes().size(); ++pane) taps_.emplace_back(*this, pane);
    ws_.pressObservers.push_back(this);
    clear();
}

History::~History() {
    attachTaps(false);
    std::erase(ws_.pressObservers, static_cast<PressObserver*>(this));
}

void History::clear() {
    records_.clear();
    done_ = 0;
    fieldsAfterLast_ = fieldsOf(ws_);
    quadPositions_ = ws_.quadPositions;
}

void History::attachTaps(bool on) {
    const auto panes = ws_.panes();
    for (std::size_t i = 0; i < panes.size(); ++i) panes[i]->setRecorder(on ? &taps_[i] : nullptr);
}

void History::pressStarting(Button button) {
    records_.erase(records_.begin() + static_cast<std::ptrdiff_t>(done_), records_.end());
    // New and Open reset the workspace after they have cleared the history.
    if (records_.empty()) quadPositions_ = ws_.quadPositions;
    records_.push_back({button, Outcome::Continued, fieldsOf(ws_), {}, {}});
    recording_ = &records_.back();
    attachTaps(true);
}

void History::pressEnded(Button, Outcome outcome) {
    attachTaps(false);
    recording_->outcome = outcome;
    recording_->changes.shrink_to_fit();
    recording_->quadPositions = tailChange(quadPositions_, ws_.quadPositions);
    replaceTail(quadPositions_, recording_->quadPositions.kept, recording_->quadPositions.added);
    recording_ = nullptr;
    done_ = records_.size();
    fieldsAfterLast_ = fieldsOf(ws_);
}

bool History::back() {
    if (done_ == 0) return false;
    // What the user selected since the last press comes back with Forward.
    if (done_ == records_.size()) fieldsAfterLast_ = fieldsOf(ws_);
    const PressRecord& record = records_[--done_];
    const auto panes = ws_.panes();
    for (auto change = record.changes.rbegin(); change != record.changes.rend(); ++change) {
        Pane& pane = *panes[change->pane];
        if (change->kind == LineChange::Kind::Inserted) pane.deleteLine(change->index);
        else pane.insertLine(change->index, change->text);
    }
    replaceTail(ws_.quadPositions, record.quadPositions.kept, record.quadPositions.removed);
    quadPositions_ = ws_.quadPositions;
    restoreFields(ws_, record.before);
    return true;
}

bool History::forward() {
    if (done_ == records_.size()) return false;
    const PressRecord& record = records_[done_++];
    const auto panes = ws_.panes();
    for (const LineChange& change : record.changes) {
        Pane& pane = *panes[change.pane];
        if (change.kind == LineChange::Kind::Inserted) pane.insertLine(change.index, change.text);
        else pane.deleteLine(change.index);
    }
    replaceTail(ws_.quadPositions, record.quadPositions.kept, record.quadPositions.added);
    quadPositions_ = ws_.quadPositions;
    restoreFields(ws_, done_ < records_.size() ? records_[done_].before : fieldsAfterLast_);
    return true;
}

std::size_t History::recordBytes() const {
    std::size_t bytes = records_.size() * sizeof(PressRecord);
    for (const PressRecord& record : records_) {
        bytes += heapBytes(record.before) + record.changes.capacity() * sizeof(LineChange);
        for (const LineChange& change : record.changes) bytes += heapBytes(change.text);
        bytes += (record.quadPositions.removed.capacity() + record.quadPositions.added.capacity()) *
                 sizeof(int);
    }
    return bytes;
}
