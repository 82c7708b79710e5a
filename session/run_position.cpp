/*
 * Finds the run the workspace stands in by walking the history back to the run's first kept press,
 * then forward to its end. Both walks rest on startsRun, which for the oldest record asks the
 * summary of dropped presses, so a run cut by dropping keeps its numbering.
 */
#include "run_position.h"

bool endsRun(const PressRecord& record) {
    return endsRun(PressKind{record.button, record.outcome});
}

bool startsRun(const History& history, std::size_t index) {
    const std::deque<PressRecord>& records = history.records();
    PressKind press{records[index].button, records[index].outcome};
    if (index > 0)
        return !continuesRun({records[index - 1].button, records[index - 1].outcome}, press);
    const DroppedPresses& dropped = history.dropped();
    return dropped.count == 0 || !continuesRun(dropped.newest, press);
}

std::optional<RunPosition> runPosition(const History& history) {
    const std::deque<PressRecord>& records = history.records();
    if (records.empty()) return std::nullopt;
    std::size_t done = history.done();
    // At a run's start the counter shows that run at press 0, not the end of the one before.
    std::size_t current =
        done == 0 || (done < records.size() && startsRun(history, done)) ? done : done - 1;
    std::size_t first = current;
    while (first > 0 && !startsRun(history, first)) --first;
    std::size_t keptFrom = first == 0 && !startsRun(history, 0) ? history.dropped().newestRun : 0;
    // With 11 presses of the run dropped, first 0 and done 3, the press is 11 + 3 - 0 = 14; an
    // ending record at index 5 makes the total 11 + 5 - 0 + 1 = 17.
    RunPosition position{records[current].button, keptFrom + done - first, std::nullopt, first,
                         keptFrom};
    for (std::size_t i = first; i < records.size(); ++i) {
        // A new run that begins before this one ended leaves the total unknown.
        if (i > first && startsRun(history, i)) break;
        if (endsRun(records[i])) {
            position.total = keptFrom + i - first + 1;
            break;
        }
    }
    return position;
}

std::string runPositionText(const RunPosition& position) {
    std::string text(buttonName(position.button).caption);
    text += ": press " + std::to_string(position.press);
    if (position.total) text += " of " + std::to_string(*position.total);
    if (position.keptFrom > 0)
        text += " (kept from press " + std::to_string(position.keptFrom) + ")";
    return text;
}
