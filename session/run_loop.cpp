#include "run_loop.h"

#include "run_position.h"

namespace {

// The number the step counter will show at the next press of the button, so that the box
// names presses as the student sees them counted.
long nextPressNumber(const History& history, Button button) {
    std::optional<RunPosition> position = runPosition(history);
    if (!position || position->button != button) return 1;
    if (position->total && position->press == *position->total) return 1;  // a new run begins
    return static_cast<long>(position->press) + 1;
}

}  // namespace

RunLoop::RunLoop(Workspace& ws, RunRecording& recording, Button button,
                 const Breakpoints& breakpoints, std::function<int(int)> lineOf, Goal goal)
    : ws_(ws),
      recording_(recording),
      button_(button),
      breakpoints_(breakpoints),
      lineOf_(std::move(lineOf)),
      goal_(std::move(goal)),
      guard_(button != Button::Scan, nextPressNumber(recording.history(), button)) {}

std::optional<RunHalt> RunLoop::advance(long steps) {
    for (long step = 0; step < steps && !halt_; ++step) {
        if (std::optional<LoopStop> stop = guard_.check(ws_)) {
            showLoopStop(ws_, button_, *stop, "press");
            halt_ = RunHalt::NeverEnds;
            break;
        }
        StepReport made = stepRun(ws_, recording_, button_, breakpoints_, lineOf_);
        breakpoint_ = made.breakpoint;
        if (made.ended)
            halt_ = RunHalt::Ended;
        else if (!made.breakpoint.empty())
            halt_ = RunHalt::Breakpoint;
        else if (goal_ && goal_(made))
            halt_ = RunHalt::Goal;
    }
    return halt_;
}
