/*
 * Finds runs that would never end. For each press, check digests the state it would start from and
 * looks it up among the states already seen; meeting one again means the run repeats itself, and a
 * cap on presses ends runs that don't repeat. The states sit in a hash table that doubles as it
 * fills. The stop that check returns is what showLoopStop turns into the box's text.
 */
#include "loop_guard.h"

#include <functional>
#include <utility>

#include "diagnostics.h"

namespace {

// The shift folds the product's high bits into the low ones, which are all that find's mask keeps.
std::uint64_t mixed(std::uint64_t digest, std::uint64_t value) {
    std::uint64_t m = (digest ^ value) * 0xbf58476d1ce4e5b9u;
    return m ^ (m >> 31);
}

// Whatever decides the next press must be mixed in here or be part of the stack digest; a value
// left out would make two different states look alike and stop a run too early.
std::uint64_t registersDigest(const Workspace& ws) {
    std::uint64_t d = 0x9e3779b97f4a7c15u;
    for (long value :
         {static_cast<long>(ws.source.selectionStart()),
          static_cast<long>(ws.source.selectionEnd()), static_cast<long>(ws.registers.scanState),
          static_cast<long>(ws.registers.pushbackPending), static_cast<long>(ws.registers.lastChar),
          static_cast<long>(ws.registers.readingStarted)})
        d = mixed(d, static_cast<std::uint64_t>(value));
    return mixed(d, std::hash<std::string>{}(ws.registers.lastTokenClass));
}

// The class of a Token History line ("_string: 'ab").
std::string tokenClassAt(const Workspace& ws, int index) {
    const std::string* line = ws.tokenHistory.lineAt(index);
    if (!line) return {};
    return line->substr(0, line->find(':'));
}

// The string or comment of the loop that went round the end of the text: reading went on
// before its end. Tokens [first, last) are those the loop reads; the one after the last is
// the first again, as the loop repeats. -1 when none did.
int tokenGoingRound(const Workspace& ws, int first, int last) {
    // The same index must mean the same token in the history pane and in tokenRanges. A string
    // ending at 120 whose next token starts at 5 went round, since 5 < 120. In a loop of one
    // token, that token is its own next.
    for (int i = first; i < last; ++i) {
        std::string cls = tokenClassAt(ws, i);
        if (cls != "_string" && cls != "_comment") continue;
        int next = i + 1 < last ? i + 1 : first;
        const SourceRange& token = ws.sideLists.tokenRanges[static_cast<std::size_t>(i)];
        if (ws.sideLists.tokenRanges[static_cast<std::size_t>(next)].start < token.end) return i;
    }
    return -1;
}

// The box's text for the run of this button.
std::string loopStopText(Button button) {
    switch (button) {
    case Button::Scan: return "The scan would never end";
    case Button::Parse: return "The parse would never end";
    case Button::Compile:
    case Button::QuadFile: break;
    }
    return "The compilation would never end";
}

}  // namespace

LoopGuard::LoopGuard(bool withStack, long firstPress)
    : withStack_(withStack), firstPress_(firstPress), slots_(64) {}

LoopGuard::Seen* LoopGuard::find(std::uint64_t registers, std::uint64_t stack) {
    std::size_t mask = slots_.size() - 1;
    // The mask serves as a modulo because the slot count is a power of two, 64 and then doubled.
    // Probing ends because the table is at most half full whenever it is searched.
    for (std::size_t i = mixed(registers, stack) & mask;; i = (i + 1) & mask) {
        Seen& slot = slots_[i];
        if (slot.registers == 0 || (slot.registers == registers && slot.stack == stack))
            return &slot;
    }
}

void LoopGuard::grow() {
    // A slot's place depends on the table's size, so each state is placed anew. Pointers that find
    // gave earlier are invalid from here on.
    std::vector<Seen> old = std::exchange(slots_, std::vector<Seen>(slots_.size() * 2));
    for (const Seen& seen : old)
        if (seen.registers != 0) *find(seen.registers, seen.stack) = seen;
}

std::optional<LoopStop> LoopGuard::check(const Workspace& ws) {
    long press = firstPress_ + presses_;
    // A repeats of 0 tells loopStopDetail that the cap was reached, so real presses must be
    // numbered from 1 or higher.
    if (presses_ == MaxPresses) return LoopStop{press, 0, 0};
    // The low bit keeps the digest from being 0, which marks an empty slot.
    std::uint64_t registers = registersDigest(ws) | 1;
    std::uint64_t stack = withStack_ ? ws.parseStack.linesDigest() : 0;
    Seen* slot = find(registers, stack);
    // With firstPress_ 5, a state stored at count 2 and met at count 6 gives press 11 repeating
    // press 7. The token count stored with it marks where the loop's tokens begin.
    if (slot->registers != 0) return LoopStop{press, firstPress_ + slot->press, slot->tokens};
    *slot = {registers, stack, static_cast<std::int32_t>(presses_),
             static_cast<std::int32_t>(ws.sideLists.tokenRanges.size())};
    // With 64 slots, the 33rd state makes 66 > 64 and doubles the table.
    if (static_cast<std::size_t>(++presses_) * 2 > slots_.size()) grow();
    return std::nullopt;
}

std::string loopStopDetail(const Workspace& ws, const LoopStop& stop,
                           const std::string& pressWord) {
    if (stop.repeats == 0)
        return "The run has made " + std::to_string(LoopGuard::MaxPresses) + " " + pressWord +
               "s without reaching its end, far more than any program needs. It stops here, as "
               "it stands.";
    std::string detail = "The " + pressWord + " " + std::to_string(stop.press) +
                         " would begin exactly as " + pressWord + " " +
                         std::to_string(stop.repeats) +
                         " began: at the same place in the text, in the same scanner state";
    if (ws.stepMode == StepMode::Parsing || ws.stepMode == StepMode::Compiling)
        detail += " and with the same Parse Stack";
    detail += ", so it would only go round the same way again.";
    int round =
        tokenGoingRound(ws, stop.tokensBefore, static_cast<int>(ws.sideLists.tokenRanges.size()));
    if (round >= 0) {
        bool string = tokenClassAt(ws, round) == "_string";
        LineColumn place = lineColumnAt(
            ws.source, ws.sideLists.tokenRanges[static_cast<std::size_t>(round)].start);
        detail += std::string(" The ") + (string ? "string" : "comment") + " that begins at line " +
                  std::to_string(place.line) + ", column " + std::to_string(place.column) +
                  " goes round the end of the text: no " + (string ? "quote" : "}") +
                  " closes it before the end, so reading goes on from the start of the text.";
    }
    return detail + " The run stops here, as it stands.";
}

void showLoopStop(Workspace& ws, Button button, const LoopStop& stop,
                  const std::string& pressWord) {
    ws.boxes.showBox(loopStopText(button), BoxTitle, BoxIcon::Exclamation, BoxButtons::Ok,
                     loopStopDetail(ws, stop, pressWord));
}
