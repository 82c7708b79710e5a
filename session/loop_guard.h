#pragma once
// The check that ends every run of presses, whichever front end makes it. A press about to be
// made that would begin in the same state as an earlier press of the run began would only go
// round again: the same source selection (both ends), scanState, pushbackPending, lastChar,
// lastTokenClass and readingStarted, and for Parse and Compile the same Parse Stack lines.
// A run also stops at its millionth press, far beyond any real program.
//
// Each press is kept as a 24-byte slot (two digests and its number), never a copy of a pane, so
// the guard's memory is bounded by the presses of the run under way.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "button.h"
#include "workspace.h"

// Why a run was stopped before its end.
struct LoopStop {
    long press = 0;        // the press that was not made, counted as the guard's caller counts
    long repeats = 0;      // the earlier press it would have begun as; 0: the press limit
    int tokensBefore = 0;  // tokens read before that earlier press (the loop's first token)
};

class LoopGuard {
public:
    static constexpr long MaxPresses = 1'000'000;

    // withStack: Parse and Compile. firstPress: the number of the first press checked.
    explicit LoopGuard(bool withStack, long firstPress = 1);

    // Before each press: the stop when the press may not be made; otherwise the state the
    // press begins in is kept.
    std::optional<LoopStop> check(const Workspace& ws);
    long presses() const { return presses_; }  // the presses passed so far

private:
    // An open-addressing table of the presses passed, at most half full: one allocation per
    // doubling rather than one per press.
    struct Seen {
        std::uint64_t registers = 0;  // 0: an empty slot (a digest is never 0)
        std::uint64_t stack = 0;
        std::int32_t press = 0;   // as LoopStop counts it, less firstPress
        std::int32_t tokens = 0;  // the Token History's length then
    };
    Seen* find(std::uint64_t registers, std::uint64_t stack);  // its slot, or the empty one
    void grow();

    bool withStack_;
    long firstPress_;
    long presses_ = 0;
    std::vector<Seen> slots_;
};

// What a student reads of a stopped run: which press would repeat which, and what goes round
// the end of the text. pressWord names a press as the caller counts them ("press", "step").
std::string loopStopDetail(const Workspace& ws, const LoopStop& stop, const std::string& pressWord);
// The box of a run of this button that the guard stopped, with that detail.
void showLoopStop(Workspace& ws, Button button, const LoopStop& stop, const std::string& pressWord);
