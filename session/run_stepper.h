#pragma once
// The steps of a run that goes on by itself (Run to End, Play, Run to Cursor): each makes the
// next press of the history again while Back has left one of the run's button (Forward, no
// box), and presses the button otherwise. Each step reports whether it ended the run or
// reached a breakpoint.

#include <functional>
#include <optional>
#include <string>

#include "breakpoints.h"
#include "run_recording.h"

// The button such a run goes on with: that of the next press Back left, of the run under way,
// or of the latest press; nothing before any press.
std::optional<Button> runButton(const Workspace& ws, const History& history);

struct StepReport {
    bool ended = false;      // the step ended its run (its box, "_endfile", a QuadFile press)
    std::string breakpoint;  // as breakpointReached names it; empty when none
    int readBefore = 0;      // nextReadPosition before and after the step
    int readAfter = 0;
};

StepReport stepRun(Workspace& ws, RunRecording& recording, Button button,
                   const Breakpoints& breakpoints, const std::function<int(int)>& lineOf);

// Whether a step took the reader onto or over a source position (Run to Cursor).
bool readerReached(const StepReport& step, int position);
