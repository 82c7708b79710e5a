#pragma once
// A run that goes on by itself: Run to End, Play, Run to Cursor and the runs to a breakpoint.
// It makes step after step (stepRun: Forward while Back has left presses of the run's button,
// a press otherwise) under the loop guard, until the run ends, a breakpoint or its goal is
// reached, or the guard stops it with a box that says why. A window advances it a slice at a
// time between its events, Play one step a tick; a test advances it to its end at once.

#include <functional>
#include <optional>
#include <string>

#include "loop_guard.h"
#include "run_stepper.h"

enum class RunHalt {
    Ended,       // the run's box, "_endfile", or a QuadFile press
    Breakpoint,  // breakpoint() names it
    Goal,        // the caller's goal was reached (Run to Cursor)
    NeverEnds,   // the guard stopped it before a press that would repeat; its box is shown
};

class RunLoop {
public:
    using Goal = std::function<bool(const StepReport&)>;  // empty: none, the run goes to its end

    // The run of the button that runButton names; nothing to run without one. The breakpoints
    // are read at every step, so that one set or cleared while the run goes on counts at once.
    RunLoop(Workspace& ws, RunRecording& recording, Button button, const Breakpoints& breakpoints,
            std::function<int(int)> lineOf, Goal goal = {});
    // The loop keeps the breakpoints by reference: a set that ends with the call cannot serve.
    RunLoop(Workspace&, RunRecording&, Button, Breakpoints&&, std::function<int(int)>,
            Goal = {}) = delete;

    // Makes up to `steps` steps; the halt once the run has stopped, nothing while it goes on.
    std::optional<RunHalt> advance(long steps);
    const std::string& breakpoint() const { return breakpoint_; }  // the one reached, if any

private:
    Workspace& ws_;
    RunRecording& recording_;
    Button button_;
    const Breakpoints& breakpoints_;
    std::function<int(int)> lineOf_;
    Goal goal_;
    LoopGuard guard_;
    std::optional<RunHalt> halt_;
    std::string breakpoint_;
};
