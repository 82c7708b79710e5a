#include "run_position.h"

bool endsRun(const PressRecord& record) {
    return record.button == Button::QuadFile || record.outcome == Outcome::Succeeded ||
           record.outcome == Outcome::Failed || record.outcome == Outcome::Written;
}

// A press that continues a run follows a press of the same button that did not end it.
bool startsRun(const std::deque<PressRecord>& records, std::size_t index) {
    const PressRecord& record = records[index];
    if (index == 0 || record.outcome == Outcome::Started || record.button == Button::QuadFile)
        return true;
    const PressRecord& previous = records[index - 1];
    return previous.button != record.button || endsRun(previous);
}

std::optional<RunPosition> runPosition(const History& history) {
    const std::deque<PressRecord>& records = history.records();
    if (records.empty()) return std::nullopt;
    std::size_t done = history.done();
    // At a run's start the counter shows that run at press 0, not the end of the one before.
    std::size_t current = done < records.size() && startsRun(records, done) ? done : done - 1;
    std::size_t first = current;
    while (!startsRun(records, first)) --first;
    RunPosition position{records[current].button, done - first, std::nullopt, first};
    for (std::size_t i = first; i < records.size(); ++i) {
        if (i > first && startsRun(records, i)) break;
        if (endsRun(records[i])) {
            position.total = i - first + 1;
            break;
        }
    }
    return position;
}

std::string runPositionText(const RunPosition& position) {
    std::string text(buttonName(position.button).caption);
    text += ": press " + std::to_string(position.press);
    if (position.total) text += " of " + std::to_string(*position.total);
    return text;
}
