// The four button commands. Scan restarts after an edit, after "_endfile" or when another run
// was under way; Parse and Compile share the LL(1) step and differ in its mode; QuadFile
// compiles unless the panes hold a finished compilation of the text as it stands, and writes
// them then.

#include "press.h"

#include "compile_mode.h"
#include "compiled_program.h"
#include "file_identity.h"
#include "loop_guard.h"
#include "parse_mode.h"
#include "quad_file.h"
#include "scanner.h"

namespace {

Outcome pressScan(Workspace& ws) {
    // Decided once, before the reset, because the same answer separates Started from Continued at
    // the end.
    bool fresh = ws.source.isModified() || ws.stepMode != StepMode::Scanning ||
                 ws.registers.lastTokenClass == "_endfile";
    if (fresh) {
        resetWorkspace(ws);
        // Set after the reset, so that Scanning stands whatever mode the reset leaves.
        ws.stepMode = StepMode::Scanning;
    }
    ws.status.setStatus("Scanning...");
    scanStep(ws);
    // Asked before fresh: a new scan whose first token is "_endfile" returns Succeeded, not
    // Started.
    if (ws.registers.lastTokenClass == "_endfile") return Outcome::Succeeded;
    return fresh ? Outcome::Started : Outcome::Continued;
}

Outcome outcomeOf(StepResult result) {
    switch (result) {
    case StepResult::Started: return Outcome::Started;
    case StepResult::Continued: return Outcome::Continued;
    case StepResult::Succeeded: return Outcome::Succeeded;
    case StepResult::Failed: break;
    }
    return Outcome::Failed;
}

// Keeps the record QuadFile goes by: the text a compilation began on, and its success.
Outcome pressCompile(Workspace& ws) {
    Outcome outcome = outcomeOf(ll1Step(ws, CompileMode));
    // Taken at the start alone. An edit made midway leaves the earlier text here, and
    // quadFileCompiles finds the run out of date by comparing the two.
    if (outcome == Outcome::Started) ws.sideLists.compiledText = sourceText(ws.source);
    if (outcome == Outcome::Succeeded) ws.hidden.compileFinished = true;
    return outcome;
}

// QuadFile compiles unless the panes hold a finished compilation of the text as it stands; a
// compilation of a text edited since it began starts afresh.
bool quadFileCompiles(Workspace& ws) {
    if (holdsFinishedCompilation(ws)) return false;
    // Besides answering, the function changes the step mode here, so call it just when QuadFile is
    // really about to run.
    if (ws.stepMode == StepMode::Compiling && sourceText(ws.source) != ws.sideLists.compiledText)
        ws.stepMode = StepMode::Idle;
    return true;
}

Outcome writeQuadFile(Workspace& ws) {
    if (ws.currentFileName == UntitledFileName) {
        ws.boxes.showBox("Save source file first", BoxTitle, BoxIcon::Exclamation, BoxButtons::Ok);
        return Outcome::Failed;
    }
    QuadFileName name = quadFileName(ws.currentFileName);
    // Checked before saving, since the save would already have overwritten the source.
    if (isSameFile(name.path, ws.currentFileName)) {
        ws.boxes.showBox("The quad file " + name.path +
                             " would replace the source file itself; it was not written.",
                         BoxTitle, BoxIcon::Exclamation, BoxButtons::Ok);
        return Outcome::Failed;
    }
    // An empty reason means that the file was written.
    std::string reason = saveQuadFile(ws, name.path);
    if (!reason.empty()) {
        ws.boxes.showBox("The quad file " + name.path + " could not be written: " + reason + ".",
                         BoxTitle, BoxIcon::Exclamation, BoxButtons::Ok);
        return Outcome::Failed;
    }
    // explainQuadFile cuts this prefix off the status text to name the file, so the two must
    // change together.
    ws.status.setStatus(QuadFileStatusPrefix + name.shown);
    return Outcome::Written;
}

Outcome pressButton(Workspace& ws, Button button) {
    switch (button) {
    case Button::Scan: return pressScan(ws);
    case Button::Parse: return outcomeOf(ll1Step(ws, ParseMode));
    case Button::Compile: return pressCompile(ws);
    case Button::QuadFile: break;
    }
    // QuadFile gets here when there is nothing to compile; otherwise PressRun sets compiling_ and
    // advance() never calls pressButton.
    return writeQuadFile(ws);
}

Outcome pressWhole(std::unique_ptr<PressRun> run) {
    // A slice that returns false has merely used up its steps. advance() returns true only with
    // outcome_ set, so the dereference below has a value.
    while (!run->advance(LoopGuard::MaxPresses)) {}
    return *run->outcome();
}

}  // namespace

PressRun::PressRun(Workspace& ws, Button button, bool wholeCompilation) : ws_(ws), button_(button) {
    // The observer is told first, because quadFileCompiles below may already change the step mode.
    if (ws_.pressObserver) ws_.pressObserver->pressStarting(button_);
    // The && keeps quadFileCompiles, which can drop a compilation to Idle, from running for the
    // other buttons.
    compiling_ = wholeCompilation || (button == Button::QuadFile && quadFileCompiles(ws_));
    if (compiling_) guard_ = std::make_unique<LoopGuard>(true);
}

// Ending a press tells the observer, so the workspace must outlive the PressRun.
PressRun::~PressRun() { stop(); }

std::unique_ptr<PressRun> PressRun::ofButton(Workspace& ws, Button button) {
    return std::unique_ptr<PressRun>(new PressRun(ws, button, false));
}

std::unique_ptr<PressRun> PressRun::compilingAll(Workspace& ws) {
    return std::unique_ptr<PressRun>(new PressRun(ws, Button::Compile, true));
}

bool PressRun::advance(long steps) {
    if (outcome_) return true;
    if (!compiling_) {
        end(pressButton(ws_, button_));
        return true;
    }
    // With a compilation of five steps, advance(3) makes three and returns false; a second
    // advance(3) makes two and returns true. A press that does not compile ignores the number.
    for (long step = 0; step < steps; ++step) {
        // The guard is asked before the step, so a loop is stopped with the workspace as the last
        // step left it.
        if (std::optional<LoopStop> stop = guard_->check(ws_)) {
            showLoopStop(ws_, button_, *stop, "step");
            end(Outcome::Stopped);
            return true;
        }
        Outcome outcome = pressCompile(ws_);
        if (outcome == Outcome::Succeeded || outcome == Outcome::Failed) {
            end(outcome);
            return true;
        }
    }
    return false;
}

void PressRun::stop() {
    if (!outcome_) end(Outcome::Stopped);
}

void PressRun::end(Outcome outcome) {
    // Set before the observer is told; from here on advance() and stop() do nothing, so one start
    // gets one end.
    outcome_ = outcome;
    if (ws_.pressObserver) ws_.pressObserver->pressEnded(button_, outcome);
}

Outcome press(Workspace& ws, Button button) { return pressWhole(PressRun::ofButton(ws, button)); }

std::optional<Button> runningButton(const Workspace& ws) {
    switch (ws.stepMode) {
    case StepMode::Scanning: return Button::Scan;
    case StepMode::Parsing: return Button::Parse;
    case StepMode::Compiling: return Button::Compile;
    case StepMode::Idle: break;
    }
    return std::nullopt;
}

bool runEnded(const Workspace& ws, Button button) {
    // pressScan does not go back to Idle at the end of the text, so the last token tells, not the
    // mode.
    if (button == Button::Scan) return ws.registers.lastTokenClass == "_endfile";
    return button == Button::QuadFile || ws.stepMode == StepMode::Idle;
}

Outcome compileAll(Workspace& ws) { return pressWhole(PressRun::compilingAll(ws)); }
