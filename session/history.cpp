#include "history.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <span>
#include <tuple>
#include <type_traits>
#include <utility>

// A line put into or taken out of a pane while a press goes on. Every line operation is one or
// more of these: a replaced line is removed and inserted at its index, a cleared pane loses its
// lines from the last to the first.
struct History::PaneEdit {
    enum class Kind : std::uint8_t { Inserted, Removed };
    Kind kind;
    int index;         // the line's index when it was inserted or removed
    std::string text;  // removed lines only: the text it had
};

// Notes each change of one pane's lines while a press goes on.
class History::PaneTap : public PaneRecorder {
public:
    explicit PaneTap(std::vector<PaneEdit>& edits) : edits_(&edits) {}

    void lineInserted(int index, const std::string&) override {
        edits_->push_back({PaneEdit::Kind::Inserted, index, {}});
    }
    void lineRemoved(int index, std::string text) override {
        edits_->push_back({PaneEdit::Kind::Removed, index, std::move(text)});
    }
    void lineReplaced(int index, std::string oldText, const std::string&) override {
        lineRemoved(index, std::move(oldText));
        lineInserted(index, {});
    }
    void linesCleared(std::vector<std::string> lines) override {
        for (std::size_t i = lines.size(); i-- > 0;)
            lineRemoved(static_cast<int>(i), std::move(lines[i]));
    }

private:
    std::vector<PaneEdit>* edits_;
};

namespace {

using PaneEdit = History::PaneEdit;

// The edits of one pane as one splice: from the lowest line edited on, the lines before the
// press are the pane's lines now with the edits undone, and only the part between the head
// and the tail they share changed. Nothing when the lines came out as they were. The lines
// before are worked out as pointers, into the pane and into the edits' texts: a whole
// compilation redoes every pane, and copying their lines to compare them would cost as much.
std::optional<PaneSplice> spliceOf(const Pane& pane, std::uint8_t index,
                                   std::span<const PaneEdit> edits,
                                   std::vector<const std::string*>& before) {
    int from = std::ranges::min(edits, {}, &PaneEdit::index).index;
    before.clear();
    for (int i = from; i < pane.lineCount(); ++i) before.push_back(pane.lineAt(i));
    for (auto edit = edits.rbegin(); edit != edits.rend(); ++edit) {
        auto at = before.begin() + (edit->index - from);
        if (edit->kind == PaneEdit::Kind::Inserted)
            before.erase(at);
        else
            before.insert(at, &edit->text);
    }
    auto after = [&](std::size_t i) -> const std::string& {
        return *pane.lineAt(from + static_cast<int>(i));
    };
    std::size_t afterCount = static_cast<std::size_t>(pane.lineCount() - from);
    std::size_t shorter = std::min(before.size(), afterCount);
    std::size_t head = 0;
    while (head < shorter && *before[head] == after(head)) ++head;
    std::size_t tail = 0;
    while (tail < shorter - head &&
           *before[before.size() - 1 - tail] == after(afterCount - 1 - tail))
        ++tail;
    if (head + tail == before.size() && head + tail == afterCount) return std::nullopt;
    PaneSplice splice{
        index, from + static_cast<int>(head), static_cast<int>(before.size() - head - tail), {}};
    splice.lines.reserve(before.size() + afterCount - 2 * (head + tail));
    for (std::size_t i = head; i < before.size() - tail; ++i) splice.lines.push_back(*before[i]);
    for (std::size_t i = head; i < afterCount - tail; ++i) splice.lines.push_back(after(i));
    return splice;
}

// Lines [at, at + count) of the pane give way to `lines`, one operation a line.
void spliceLines(Pane& pane, int at, std::size_t count, std::span<const std::string> lines) {
    std::size_t both = std::min(count, lines.size());
    for (std::size_t i = 0; i < both; ++i) pane.replaceLine(at + static_cast<int>(i), lines[i]);
    for (std::size_t i = count; i-- > both;) pane.deleteLine(at + static_cast<int>(i));
    for (std::size_t i = both; i < lines.size(); ++i)
        pane.insertLine(at + static_cast<int>(i), lines[i]);
}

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
TailSplice<List> tailSplice(const List& before, const List& after) {
    std::size_t kept =
        isPrefix(before, after)
            ? before.size()
            : static_cast<std::size_t>(
                  std::mismatch(before.begin(), before.end(), after.begin(), after.end()).first -
                  before.begin());
    TailSplice<List> change;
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
void applyTail(List& list, const TailSplice<List>& change, bool after) {
    auto first = change.entries.begin();
    auto split = first + static_cast<std::ptrdiff_t>(change.removed);
    list.resize(change.kept);
    if (after)
        list.insert(list.end(), split, change.entries.end());
    else
        list.insert(list.end(), first, split);
}

template <class List>
std::size_t listBytes(const ChangedTail<List>& change) {
    if (!change) return 0;
    return sizeof(TailSplice<List>) +
           change->entries.capacity() * sizeof(typename List::value_type);
}

std::size_t heapBytes(const std::string& text) {
    return text.capacity() > std::string().capacity() ? text.capacity() + 1 : 0;
}

std::size_t heapBytes(const std::vector<std::string>& lines) {
    std::size_t bytes = lines.capacity() * sizeof(std::string);
    for (const std::string& line : lines) bytes += heapBytes(line);
    return bytes;
}

// The last failure's report is shared with the workspace's, not the record's own.
std::size_t heapBytes(const WorkspaceFields& f) {
    return heapBytes(f.lexeme) + heapBytes(f.status) + heapBytes(f.registers.lastTokenClass);
}

std::size_t heapBytes(const TreeUndo& tree) {
    std::size_t bytes = heapBytes(tree.progressWas.lexeme) + heapBytes(tree.progressWas.lastPress);
    if (!tree.replaced) return bytes;
    bytes += sizeof(ReplacedTree) + tree.replaced->open.capacity() * sizeof(int) +
             tree.replaced->nodes.capacity() * sizeof(TreeNode);
    for (const TreeNode& node : tree.replaced->nodes)
        bytes += heapBytes(node.symbol) + heapBytes(node.text);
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

std::size_t bytesOf(const PressRecord& record) {
    std::size_t bytes = sizeof(PressRecord) + heapBytes(record.before) +
                        record.splices.capacity() * sizeof(PaneSplice) + heapBytes(record.tree) +
                        record.boxes.capacity() * sizeof(ShownBox) +
                        record.treeLines.inserted.capacity() * sizeof(TreeLine);
    for (const PaneSplice& splice : record.splices) bytes += heapBytes(splice.lines);
    for (const ShownBox& box : record.boxes)
        bytes += heapBytes(box.text) + heapBytes(box.title) + heapBytes(box.detail);
    for (const TreeLine& line : record.treeLines.inserted) bytes += heapBytes(line.text);
    if (record.sideLists)
        std::apply(
            [&bytes](const auto&... change) {
                bytes += sizeof(SideLists<ChangedTail>) + (listBytes(change) + ...);
            },
            eachSideList(*record.sideLists));
    bytes += heapBytes(record.explanation.kind) + heapBytes(record.explanation.text);
    return bytes;
}

History::History(Workspace& ws) : ws_(ws), edits_(ws.panes().size()) {
    for (std::vector<PaneEdit>& edits : edits_) taps_.emplace_back(edits);
    clear();
}

History::~History() { attachTaps(false); }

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

PressRecord& History::begin(Button button) {
    const auto undone = records_.begin() + static_cast<std::ptrdiff_t>(done_);
    for (auto record = undone; record != records_.end(); ++record) bytes_ -= record->bytes;
    records_.erase(undone, records_.end());
    // New and Open reset the workspace after they have cleared the history.
    if (records_.empty()) sideLists_ = ws_.sideLists;
    records_.push_back({button, Outcome::Continued, fieldsOf(ws_), {}, {}, {}, {}, {}, -1, {}, 0});
    attachTaps(true);
    return records_.back();
}

void History::end(Outcome outcome, const std::function<void(PressRecord&)>& complete) {
    attachTaps(false);
    PressRecord& record = records_.back();
    record.outcome = outcome;
    const auto panes = ws_.panes();
    for (std::size_t pane = 0; pane < panes.size(); ++pane) {
        std::vector<PaneEdit>& edits = edits_[pane];
        if (edits.empty()) continue;
        if (auto splice =
                spliceOf(*panes[pane], static_cast<std::uint8_t>(pane), edits, linesBefore_))
            record.splices.push_back(std::move(*splice));
        edits.clear();
    }
    // Most presses change no list beside the panes: their records keep none.
    SideLists<ChangedTail> lists;
    bool changed = false;
    forEachSideList(lists, sideLists_, ws_.sideLists,
                    [&changed](auto& change, auto& copy, const auto& list) {
                        auto made = tailSplice(copy, list);
                        if (made.removed == 0 && made.entries.empty()) return;
                        changed = true;
                        applyTail(copy, made, true);
                        change = std::make_unique<decltype(made)>(std::move(made));
                    });
    if (changed) record.sideLists = std::make_unique<SideLists<ChangedTail>>(std::move(lists));
    complete(record);
    record.bytes = bytesOf(record);
    bytes_ += record.bytes;
    done_ = records_.size();
}

void History::dropOldest() {
    const PressRecord& oldest = records_.front();
    PressKind kind{oldest.button, oldest.outcome};
    bool sameRun = dropped_.count > 0 && continuesRun(dropped_.newest, kind);
    dropped_.newestRun = sameRun ? dropped_.newestRun + 1 : 1;
    dropped_.newest = kind;
    ++dropped_.count;
    bytes_ -= oldest.bytes;
    records_.pop_front();
    --done_;
}

PressRecord* History::back() {
    if (done_ == 0) return nullptr;
    // What the user selected since the last press comes back with Forward.
    if (done_ == records_.size()) fieldsAfterLast_ = fieldsOf(ws_);
    PressRecord& record = records_[--done_];
    const auto panes = ws_.panes();
    for (auto splice = record.splices.rbegin(); splice != record.splices.rend(); ++splice)
        spliceLines(*panes[splice->pane], splice->at, splice->inserted().size(), splice->removed());
    if (record.sideLists)
        forEachSideList(*record.sideLists, sideLists_, ws_.sideLists,
                        [](const auto& change, auto& copy, auto& list) {
                            if (!change) return;
                            applyTail(list, *change, false);
                            applyTail(copy, *change, false);
                        });
    restoreFields(ws_, record.before);
    return &record;
}

PressRecord* History::forward() {
    if (done_ == records_.size()) return nullptr;
    PressRecord& record = records_[done_++];
    const auto panes = ws_.panes();
    for (const PaneSplice& splice : record.splices)
        spliceLines(*panes[splice.pane], splice.at, splice.removed().size(), splice.inserted());
    if (record.sideLists)
        forEachSideList(*record.sideLists, sideLists_, ws_.sideLists,
                        [](const auto& change, auto& copy, auto& list) {
                            if (!change) return;
                            applyTail(list, *change, true);
                            applyTail(copy, *change, true);
                        });
    restoreFields(ws_, done_ < records_.size() ? records_[done_].before : fieldsAfterLast_);
    return &record;
}
