#include "message_list.h"

#include <algorithm>

#include "run_position.h"

MessageList::MessageList(const Workspace& ws, const RunRecording& recording)
    : ws_(ws), recording_(recording), seen_(ws.sideLists.warnings) {}

// A failure's box opens before the reset, with its report already kept: the box is that
// report's when the texts agree.
void MessageList::boxShown(const ShownBox& box) {
    Message message{
        box.icon == BoxIcon::Exclamation ? MessageKind::Error : MessageKind::Information,
        box.text,
        box.detail,
        box.text,
        {},
        {},
        {}};
    const History& history = recording_.history();
    if (recording_.pressing()) {
        message.press = pressAt(history.records().size() - 1);
        const FailureReport& failure = *ws_.hidden.lastFailure;
        if (!failure.message.empty() && failure.message == box.text &&
            failure.detail == box.detail) {
            message.summary = failureSummary(failure);
            message.token = failure.token;
            message.place = failure.place;
        }
    }
    messages_.push_back(std::move(message));
}

// The warnings list only changes at its end; what differs from the last look is new, unless
// Forward made it again or another run over the text found it before. A press going on is
// waited for, since its record does not yet say what it added.
void MessageList::catchUp() {
    if (recording_.pressing()) return;
    const std::vector<Warning>& now = ws_.sideLists.warnings;
    if (now == seen_) return;
    auto from = std::mismatch(seen_.begin(), seen_.end(), now.begin(), now.end()).second;
    for (auto warning = from; warning != now.end(); ++warning) {
        if (!warning->fromScanner ||
            !listedWarnings_.emplace(warning->token.start, warning->token.end, warning->text)
                 .second)
            continue;
        messages_.push_back({MessageKind::Warning, "Warning", warning->text,
                             "Warning: " + warning->text + ".", warning->token, warning->place,
                             pressThatAdded(static_cast<std::size_t>(warning - now.begin()))});
    }
    seen_ = now;
}

void MessageList::historyEnded() {
    ++historyNumber_;
    seen_ = ws_.sideLists.warnings;
    listedWarnings_.clear();
}

void MessageList::clear() {
    messages_.clear();
    ++clears_;
    historyEnded();
}

// The step counter's count: the presses of the run up to this one, those dropped included.
MessagePress MessageList::pressAt(std::size_t index) const {
    const History& history = recording_.history();
    std::size_t first = index;
    while (first > 0 && !startsRun(history, first)) --first;
    std::size_t keptFrom = first == 0 && !startsRun(history, 0) ? history.dropped().newestRun : 0;
    RunPosition position{history.records()[index].button, keptFrom + index - first + 1,
                         std::nullopt, first, 0};
    return {history.dropped().count + index, runPositionText(position), historyNumber_};
}

// The latest press in effect whose change of the warnings list put an entry at this index.
std::optional<MessagePress> MessageList::pressThatAdded(std::size_t warning) const {
    const History& history = recording_.history();
    for (std::size_t index = history.done(); index-- > 0;) {
        const PressRecord& record = history.records()[index];
        if (!record.sideLists || !record.sideLists->warnings) continue;
        const TailSplice<std::vector<Warning>>& change = *record.sideLists->warnings;
        std::size_t added = change.entries.size() - change.removed;
        if (warning >= change.kept && warning < change.kept + added) return pressAt(index);
    }
    return std::nullopt;  // dropped to keep the history within its budget
}

bool MessageList::shows(const PressRecord& record, const Message& message) const {
    if (message.kind != MessageKind::Warning)
        return std::ranges::any_of(record.boxes, [&](const ShownBox& box) {
            return box.text == message.text && box.detail == message.detail;
        });
    if (!record.sideLists || !record.sideLists->warnings) return false;
    const TailSplice<std::vector<Warning>>& change = *record.sideLists->warnings;
    return std::any_of(change.entries.begin() + change.removed, change.entries.end(),
                       [&](const Warning& warning) {
                           return warning.token == message.token && warning.text == message.detail;
                       });
}

PressStanding MessageList::standing(const Message& message) const {
    if (!message.press) return {PressStanding::NoPress};
    if (message.press->historyNumber != historyNumber_) return {PressStanding::EndedByEdit};
    const History& history = recording_.history();
    if (message.press->serial < history.dropped().count) return {PressStanding::Dropped};
    std::size_t index = message.press->serial - history.dropped().count;
    // Presses made after Back took the places of those it undid.
    if (index >= history.records().size() || !shows(history.records()[index], message))
        return {PressStanding::Replaced};
    return {PressStanding::InHistory, index,
            static_cast<long>(index) - static_cast<long>(history.done())};
}

std::string MessageList::standingText(const Message& message) const {
    PressStanding standing = this->standing(message);
    if (standing.kind == PressStanding::NoPress) return "Shown outside the step presses.";
    std::string text = "Shown at " + message.press->counted;
    switch (standing.kind) {
    case PressStanding::InHistory:
        if (standing.away == 0) return text + "; the panes show the state just before it.";
        return text + ".";
    case PressStanding::EndedByEdit:
        return text + ", which is no longer in the history: an edit of the text ended it.";
    case PressStanding::Dropped:
        return text + ", which is no longer in the history: it was dropped to keep the history " +
               "within " + std::to_string(recording_.history().budget() >> 20) + " MB.";
    case PressStanding::Replaced:
        return text + ", which is no longer in the history: the presses made after going back " +
               "took its place.";
    case PressStanding::NoPress: break;
    }
    return text;
}
