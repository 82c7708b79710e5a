/*
 * Finds what one press changed between two states, plays such a change onto a state, and makes a
 * press's heading. Applying the record to a state equal to `before` gives the lines, selections
 * and source text of `after`, so records must be applied in the order they were made.
 */
#include "run_record.h"

#include <algorithm>
#include <cctype>

PressRecord changesBetween(const DumpState& before, const DumpState& after) {
    PressRecord press;
    for (std::size_t s = 0; s < after.sections.size(); ++s) {
        const std::vector<std::string>& a = before.sections[s].lines;
        const std::vector<std::string>& b = after.sections[s].lines;
        std::size_t shorter = std::min(a.size(), b.size());
        std::size_t head = 0;
        while (head < shorter && a[head] == b[head]) ++head;
        // Limited to what the head left over, so repeated lines are not counted twice: from x, x
        // to x, x, x the head is 2 and the tail 0, giving one x inserted at 2.
        std::size_t tail = 0;
        while (tail < shorter - head && a[a.size() - 1 - tail] == b[b.size() - 1 - tail]) ++tail;
        // From p, q, r to p, s, t, r the head and tail are both 1: at 1, one line goes and s, t
        // come in.
        if (head + tail < a.size() || head + tail < b.size())
            press.splices.push_back({static_cast<int>(s), static_cast<int>(head),
                                     static_cast<int>(a.size() - head - tail),
                                     {b.begin() + static_cast<std::ptrdiff_t>(head),
                                      b.end() - static_cast<std::ptrdiff_t>(tail)}});
        if (before.sections[s].selected != after.sections[s].selected)
            press.selections.push_back({static_cast<int>(s), after.sections[s].selected});
    }
    if (before.sourceText != after.sourceText) press.sourceText = after.sourceText;
    return press;
}

void applyPress(DumpState& state, const PressRecord& press) {
    for (const LineSplice& splice : press.splices) {
        std::vector<std::string>& lines = state.sections[static_cast<std::size_t>(splice.section)].lines;
        auto at = lines.begin() + splice.at;
        // The erase invalidates the old iterator; the one it returns marks where the new lines
        // belong.
        at = lines.erase(at, at + splice.removed);
        lines.insert(at, splice.inserted.begin(), splice.inserted.end());
    }
    for (const SelectionMove& move : press.selections)
        state.sections[static_cast<std::size_t>(move.section)].selected = move.selected;
    if (press.sourceText) state.sourceText = *press.sourceText;
}

std::string pressHeader(const RunRecord& run, std::size_t number) {
    if (!run.numberedAsSteps) return "== press " + std::to_string(number);
    // Presses count from 1, the vector from 0.
    const std::string& button = run.presses[number - 1].button;
    return "== step " + std::to_string(number) + ' ' +
           static_cast<char>(std::tolower(static_cast<unsigned char>(button[0])));
}
