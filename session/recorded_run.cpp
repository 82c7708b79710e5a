#include "recorded_run.h"

#include <algorithm>
#include <cctype>

namespace {

// The lines of a pane, read in place.
struct PaneLines {
    const Pane& pane;
    std::size_t size() const { return static_cast<std::size_t>(pane.lineCount()); }
    const std::string& operator[](std::size_t i) const { return *pane.lineAt(static_cast<int>(i)); }
};

// `unchanged`: the lines before it are known to be alike in a and b.
template <class Lines>
void addSplice(RecordedPress& press, int section, const std::vector<std::string>& a, const Lines& b,
               std::size_t unchanged = 0) {
    std::size_t shorter = std::min(a.size(), b.size());
    std::size_t head = std::min(unchanged, shorter);
    while (head < shorter && a[head] == b[head]) ++head;
    std::size_t tail = 0;
    while (tail < shorter - head && a[a.size() - 1 - tail] == b[b.size() - 1 - tail]) ++tail;
    if (head + tail == a.size() && head + tail == b.size()) return;
    SectionSplice splice{
        section, static_cast<int>(head), static_cast<int>(a.size() - head - tail), {}};
    for (std::size_t i = head; i < b.size() - tail; ++i) splice.inserted.push_back(b[i]);
    press.splices.push_back(std::move(splice));
}

}  // namespace

RecordedPress changesSince(const DumpState& before, const Workspace& ws, bool textMayDiffer) {
    RecordedPress press;
    int s = 0;
    for (const Pane* pane : ws.panes()) {
        const DumpSection& was = before.sections[static_cast<std::size_t>(s)];
        // Only lines from the pane's first change on can differ: the panes' growing lists
        // (Characters, States, Token History) are not compared again at every press.
        addSplice(press, s, was.lines, PaneLines{*pane},
                  static_cast<std::size_t>(std::max(pane->firstChangedLine(), 0)));
        if (was.selected != pane->selectedIndex())
            press.selections.push_back({s, pane->selectedIndex()});
        ++s;
    }
    for (const DumpSection& now : lineSectionsOf(ws)) {
        addSplice(press, s, before.sections[static_cast<std::size_t>(s)].lines, now.lines);
        ++s;
    }
    if (!textMayDiffer) return press;
    std::string text = sourceText(ws.source);
    if (text != before.sourceText) press.sourceText = std::move(text);
    return press;
}

void settlePanes(const Workspace& ws) {
    for (const Pane* pane : ws.panes()) pane->settleChanges();
}

void applyPress(DumpState& state, const RecordedPress& press) {
    for (const SectionSplice& splice : press.splices) {
        std::vector<std::string>& lines =
            state.sections[static_cast<std::size_t>(splice.section)].lines;
        auto at = lines.begin() + splice.at;
        at = lines.erase(at, at + splice.removed);
        lines.insert(at, splice.inserted.begin(), splice.inserted.end());
    }
    for (const SelectionMove& move : press.selections)
        state.sections[static_cast<std::size_t>(move.section)].selected = move.selected;
    if (press.sourceText) state.sourceText = *press.sourceText;
}

namespace {

std::size_t textBytes(const std::string& text) { return sizeof(std::string) + text.size(); }

std::size_t linesBytes(const std::vector<std::string>& lines) {
    std::size_t bytes = 0;
    for (const std::string& line : lines) bytes += textBytes(line);
    return bytes;
}

// The changes that turn the state after `press` back into `before`, the state it was applied to.
RecordedPress changesBack(const DumpState& before, const RecordedPress& press) {
    RecordedPress back;
    for (auto splice = press.splices.rbegin(); splice != press.splices.rend(); ++splice) {
        const std::vector<std::string>& lines =
            before.sections[static_cast<std::size_t>(splice->section)].lines;
        auto at = lines.begin() + splice->at;
        back.splices.push_back({splice->section,
                                splice->at,
                                static_cast<int>(splice->inserted.size()),
                                {at, at + splice->removed}});
    }
    for (const SelectionMove& move : press.selections)
        back.selections.push_back(
            {move.section, before.sections[static_cast<std::size_t>(move.section)].selected});
    if (press.sourceText) back.sourceText = before.sourceText;
    return back;
}

}  // namespace

std::size_t stateBytes(const DumpState& state) {
    std::size_t bytes = textBytes(state.sourceText);
    for (const DumpSection& section : state.sections) bytes += linesBytes(section.lines);
    return bytes;
}

std::size_t changesBytes(const RecordedPress& press) {
    std::size_t bytes = sizeof(RecordedPress);
    for (const ShownBox& box : press.boxes) bytes += textBytes(box.text) + textBytes(box.detail);
    for (const SectionSplice& splice : press.splices)
        bytes += sizeof(SectionSplice) + linesBytes(splice.inserted);
    bytes += press.selections.size() * sizeof(SelectionMove);
    if (press.sourceText) bytes += textBytes(*press.sourceText);
    for (const TreeLine& line : press.treeLines.inserted) bytes += textBytes(line.text);
    return bytes;
}

RunStates::RunStates(const RecordedRun& run)
    : state_(run.start), takesBack_(std::ranges::any_of(run.presses, &RecordedPress::takesBack)) {}

void RunStates::apply(const RecordedPress& press) {
    if (press.takesBack) {
        applyPress(state_, takeBack_.back());
        takeBack_.pop_back();
        return;
    }
    // A trace takes nothing back: it keeps no changes to undo.
    if (takesBack_ && press.button != BackButton) takeBack_.push_back(changesBack(state_, press));
    applyPress(state_, press);
}

std::string pressHeader(const RecordedRun& run, std::size_t number) {
    if (!run.numberedAsSteps) return "== press " + std::to_string(number);
    const std::string& button = run.presses[number - 1].button;
    return "== step " + std::to_string(number) + ' ' +
           static_cast<char>(std::tolower(static_cast<unsigned char>(button[0])));
}
