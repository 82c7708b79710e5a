#pragma once
// Where the workspace stands in its run, counted in the presses of the history, for the step
// counter ("Compile: press 37 of 321") and for going to the start of a run.

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "history.h"

bool endsRun(const PressRecord& record);  // the run's box, "_endfile", or any QuadFile press
// Whether records()[index] begins its run; the first record kept may continue a dropped one.
bool startsRun(const History& history, std::size_t index);

struct RunPosition {
    Button button;
    std::size_t press;                 // presses of the run in effect, 0 before its first
    std::optional<std::size_t> total;  // known once the history holds the press ending the run
    std::size_t firstRecord;           // the index in the history of the run's first press kept
    std::size_t keptFrom;              // the press the run's kept history begins at, 0 if whole
};

// The run of the latest press in effect, or of the next one when that begins a run; nothing
// for an empty history.
std::optional<RunPosition> runPosition(const History& history);

// "Compile: press 37 of 321", or "Compile: press 37" while the end is not known; with
// " (kept from press 12)" once the run's first presses have been dropped.
std::string runPositionText(const RunPosition& position);
