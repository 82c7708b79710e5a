/*
 * Makes one step of a run and reports what it passed. The quad count and read position are taken
 * on both sides of the step, and breakpoints are tested against that span, so a redone press can
 * stop a run just as a fresh one does.
 */
#include "run_stepper.h"

#include "run_position.h"
#include "source_reader.h"

std::optional<Button> runButton(const Workspace& ws, const History& history) {
    const std::deque<PressRecord>& records = history.records();
    // A press left undone by Back comes first, so the run goes on with the button that forward
    // would redo.
    if (history.done() < records.size()) return records[history.done()].button;
    if (std::optional<Button> running = runningButton(ws)) return running;
    if (!records.empty()) return records.back().button;
    return std::nullopt;
}

StepReport stepRun(Workspace& ws, RunRecording& recording, Button button,
                   const Breakpoints& breakpoints, const std::function<int(int)>& lineOf) {
    StepSpan span;
    span.applied = pendingStep(ws, button);
    span.quadsBefore = ws.quads.lineCount();
    span.readBefore = nextReadPosition(ws);
    const History& history = recording.history();
    const std::deque<PressRecord>& records = history.records();
    bool again = history.done() < records.size() && records[history.done()].button == button;
    if (again)
        recording.forward();
    else
        press(ws, button);
    // Either way the step is now the latest press in effect; this needs a recording that keeps
    // presses.
    const PressRecord& made = records[history.done() - 1];
    // These presses count their quads from zero, not from what stood there before.
    if (made.outcome == Outcome::Started || made.button == Button::QuadFile) span.quadsBefore = 0;
    span.quadsAfter = ws.quads.lineCount();
    span.readAfter = nextReadPosition(ws);
    return {endsRun(made), breakpointReached(breakpoints, span, lineOf), span.readBefore,
            span.readAfter};
}

bool readerReached(const StepReport& step, int position) {
    // A step from 4 to 7 reaches 5, 6 and 7, but not 4, where it already stood.
    return step.readBefore < position && step.readAfter >= position;
}
