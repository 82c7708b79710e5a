#include "history.h"

#include <algorithm>
#include <cstring>
#include <tuple>
#include <type_traits>
#include <utility>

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

// Whether `before` is where `after` begins; bytes are compared where they say all.
template <class List>
bool isPrefix(const List& before, const List& after) {
    using Entry = typename List::value_type;
    if (after.size() < before.size()) return false;
    if constexpr (std::has_unique_object_representations_v<Entry>)
        return before.empty() ||
               std::memcmp(before.data(), after.data(), before.size() * sizeof(Entry)) == 0;
    else
        return std::equal(before.begin(), before.end(), after.begin());
}

// A press mostly leaves a list as it was or adds to its end: one comparison tells.
template <class List>
TailChange<List> tailChange(const List& before, const List& after) {
    std::size_t kept =
        isPrefix(before, after)
            ? before.size()
            : static_cast<std::size_t>(
                  std::mismatch(before.begin(), before.end(), after.begin(), after.end()).first -
                  before.begin());
    TailChange<List> change;
    change.kept = static_cast<std::uint32_t>(kept);
    change.removed = static_cast<std::uint32_t>(before.size() - kept);
    if (before.size() > kept || after.size() > kept) {
        change.entries.assign(before.begin() + static_cast<std::ptrdiff_t>(kept), before.end());
        change.entries.insert(change.entries.end(),
                              after.begin() + static_cast<std::ptrdiff_t>(kept), after.end());
    }
    return change;
}

// The list as the change left it (after) or found it (before).
template <class List>
void applyTail(List& list, const TailChange<List>& change, bool after) {
    auto first = change.entries.begin();
    auto split = first + static_cast<std::ptrdiff_t>(change.removed);
    list.resize(change.kept);
    if (after)
        list.insert(list.end(), split, change.entries.end());
    else
        list.insert(list.end(), first, split);
}

template <class List>
std::size_t listBytes(const TailChange<List>& change) {
    return change.entries.capacity() * sizeof(typename List::value_type);
}

std::size_t heapBytes(const std::string& text) {
    return text.capacity() > std::string().capacity() ? text.capacity() + 1 : 0;
}

std::size_t heapBytes(const std::vector<std::string>& texts) {
    std::size_t bytes = texts.capacity() * sizeof(std::string);
    for (const std::string& text : texts) bytes += heapBytes(text);
    return bytes;
}

std::size_t heapBytes(const WorkspaceFields& f) {
    const FailureReport& failure = f.hidden.lastFailure;
    return heapBytes(f.lexeme) + heapBytes(f.status) + heapBytes(f.registers.lastTokenClass) +
           heapBytes(failure.message) + heapBytes(failure.expected) + heapBytes(failure.found) +
           heapBytes(failure.name) + heapBytes(failure.hint) + heapBytes(failure.detail);
}

// What one record holds, in bytes: itself, and what it keeps on the heap.
std::size_t bytesOf(const PressRecord& record) {
    std::size_t bytes = sizeof(PressRecord) + heapBytes(record.before) +
                        record.changes.capacity() * sizeof(LineChange);
    for (const LineChange& change : record.changes) bytes += heapBytes(change.text);
    std::apply([&bytes](const auto&... change) { bytes += (listBytes(change) + ...); },
               eachSideList(record.sideLists));
    return bytes;
}

// Calls f(change, copy, list) with the same side list of each of the three, list by list.
template <class Changes, class Copies, class Lists, class F>
void forEachSideList(Changes& changes, Copies& copies, Lists& lists, F f) {
    auto change = eachSideList(changes);
    auto copy = eachSideList(copies);
    auto list = eachSideList(lists);
    auto each = [&]<std::size_t... I>(std::index_sequence<I...>) {
        (f(std::get<I>(change), std::get<I>(copy), std::get<I>(list)), ...);
    };
    each(std::make_index_sequence<std::tuple_size_v<decltype(list)>>{});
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
    bytes_ = 0;
    dropped_ = {};
    sideLists_ = ws_.sideLists;
}

void History::attachTaps(bool on) {
    const auto panes = ws_.panes();
    for (std::size_t i = 0; i < panes.size(); ++i) panes[i]->setRecorder(on ? &taps_[i] : nullptr);
}

void History::pressStarting(Button button) {
    const auto undone = records_.begin() + static_cast<std::ptrdiff_t>(done_);
    for (auto record = undone; record != records_.end(); ++record) bytes_ -= bytesOf(*record);
    records_.erase(undone, records_.end());
    // New and Open reset the workspace after they have cleared the history.
    if (records_.empty()) sideLists_ = ws_.sideLists;
    records_.push_back({button, Outcome::Continued, fieldsOf(ws_), {}, {}});
    recording_ = &records_.back();
    attachTaps(true);
}

void History::pressEnded(Button, Outcome outcome) {
    attachTaps(false);
    recording_->outcome = outcome;
    recording_->changes.shrink_to_fit();
    forEachSideList(recording_->sideLists, sideLists_, ws_.sideLists,
                    [](auto& change, auto& copy, const auto& list) {
                        change = tailChange(copy, list);
                        applyTail(copy, change, true);
                    });
    bytes_ += bytesOf(*recording_);
    recording_ = nullptr;
    done_ = records_.size();
    dropOldest();
}

// The latest press stays, however large, so that Back can always take it back.
void History::dropOldest() {
    while (bytes_ > budget_ && records_.size() > 1) {
        const PressRecord& oldest = records_.front();
        PressKind kind{oldest.button, oldest.outcome};
        bool sameRun = dropped_.count > 0 && continuesRun(dropped_.newest, kind);
        dropped_.newestRun = sameRun ? dropped_.newestRun + 1 : 1;
        dropped_.newest = kind;
        ++dropped_.count;
        bytes_ -= bytesOf(oldest);
        records_.pop_front();
        --done_;
        for (HistoryObserver* observer : observers) observer->droppedOldest();
    }
}

bool History::back() {
    if (done_ == 0) return false;
    // What the user selected since the last press comes back with Forward.
    if (done_ == records_.size()) fieldsAfterLast_ = fieldsOf(ws_);
    const PressRecord& record = records_[--done_];
    const auto panes = ws_.panes();
    for (auto change = record.changes.rbegin(); change != record.changes.rend(); ++change) {
        Pane& pane = *panes[change->pane];
        if (change->kind == LineChange::Kind::Inserted)
            pane.deleteLine(change->index);
        else
            pane.insertLine(change->index, change->text);
    }
    forEachSideList(record.sideLists, sideLists_, ws_.sideLists,
                    [](const auto& change, auto& copy, auto& list) {
                        applyTail(list, change, false);
                        applyTail(copy, change, false);
                    });
    restoreFields(ws_, record.before);
    for (HistoryObserver* observer : observers) observer->movedBack();
    return true;
}

bool History::forward() {
    if (done_ == records_.size()) return false;
    const PressRecord& record = records_[done_++];
    const auto panes = ws_.panes();
    for (const LineChange& change : record.changes) {
        Pane& pane = *panes[change.pane];
        if (change.kind == LineChange::Kind::Inserted)
            pane.insertLine(change.index, change.text);
        else
            pane.deleteLine(change.index);
    }
    forEachSideList(record.sideLists, sideLists_, ws_.sideLists,
                    [](const auto& change, auto& copy, auto& list) {
                        applyTail(list, change, true);
                        applyTail(copy, change, true);
                    });
    restoreFields(ws_, done_ < records_.size() ? records_[done_].before : fieldsAfterLast_);
    for (HistoryObserver* observer : observers) observer->movedForward();
    return true;
}
