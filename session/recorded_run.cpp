/*
 * Replays a recorded run on its start state, press by press, and counts roughly what states and
 * changes take in memory. RunStates drives it: when the run holds a Back that undid a press, it
 * works out each press's inverse before applying the press and stacks it, and such a Back pops the
 * newest inverse and applies that. Presses must come in the run's order, because a splice's
 * position counts lines in the state the earlier presses left.
 */
#include "recorded_run.h"

#include <algorithm>
#include <cctype>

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
}

namespace {

void spliceTree(std::vector<TreeLine>& lines, const TreeLinesSplice& splice) {
    auto at = lines.begin() + splice.at;
    at = lines.erase(at, at + splice.removed);
    lines.insert(at, splice.inserted.begin(), splice.inserted.end());
}

// The string object counts too, so a pane of empty lines still has a size.
std::size_t textBytes(const std::string& text) { return sizeof(std::string) + text.size(); }

std::size_t linesBytes(const std::vector<std::string>& lines) {
    std::size_t bytes = 0;
    for (const std::string& line : lines) bytes += textBytes(line);
    return bytes;
}

// The changes that turn the state after `press` back into `before`, the state it was applied to.
RecordedPress changesBack(const DumpState& before, const RecordedPress& press) {
    RecordedPress back;
    // The lines put back are read from `before` at the splice's own position, which holds as long
    // as a press splices a section at most once.
    for (auto splice = press.splices.rbegin(); splice != press.splices.rend(); ++splice) {
        const std::vector<std::string>& lines =
            before.sections[static_cast<std::size_t>(splice->section)].lines;
        auto at = lines.begin() + splice->at;
        // Removed and inserted change places: a splice at 5 that took out 1 line and put in 2
        // becomes one at 5 that takes out 2 and puts back the 1.
        back.splices.push_back({splice->section,
                                splice->at,
                                static_cast<int>(splice->inserted.size()),
                                {at, at + splice->removed}});
    }
    for (const SelectionMove& move : press.selections)
        back.selections.push_back(
            {move.section, before.sections[static_cast<std::size_t>(move.section)].selected});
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
    for (const TreeLine& line : press.treeLines.inserted) bytes += textBytes(line.text);
    return bytes + textBytes(press.explanation.kind) + textBytes(press.explanation.text);
}

RunStates::RunStates(const RecordedRun& run)
    : state_(run.start),
      tree_(run.startTree),
      takesBack_(std::ranges::any_of(run.presses, &RecordedPress::takesBack)) {}

void RunStates::apply(const RecordedPress& press) {
    if (press.takesBack) {
        // Needs an earlier press still in effect, or the stack is empty here. A Back that undid
        // nothing has takesBack false and stacks nothing, so the pairs stay matched.
        applyPress(state_, takeBack_.back());
        spliceTree(tree_, takeBack_.back().treeLines);
        takeBack_.pop_back();
        return;
    }
    // A trace takes nothing back: it keeps no changes to undo.
    if (takesBack_ && press.button != BackButton) {
        // Must run before the press is applied: the lines and selections it will overwrite are
        // still in state_ and tree_ only now.
        RecordedPress back = changesBack(state_, press);
        const TreeLinesSplice& made = press.treeLines;
        auto at = tree_.begin() + made.at;
        back.treeLines = {made.at, static_cast<int>(made.inserted.size()), {at, at + made.removed}};
        takeBack_.push_back(std::move(back));
    }
    applyPress(state_, press);
    spliceTree(tree_, press.treeLines);
}

std::string pressHeader(const RecordedRun& run, std::size_t number) {
    if (!run.numberedAsSteps) return "== press " + std::to_string(number);
    const std::string& button = run.presses[number - 1].button;
    // Step 3 of "Compile" gives "== step 3 c". The button's name must not be empty, and the cast
    // keeps a negative char out of tolower.
    return "== step " + std::to_string(number) + ' ' +
           static_cast<char>(std::tolower(static_cast<unsigned char>(button[0])));
}
