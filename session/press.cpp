// The four button commands. Scan restarts after an edit, after "_endfile" or when another run
// was under way; Parse and Compile share the LL(1) step and differ in its mode; QuadFile
// compiles when the panes hold nothing to write, and writes them otherwise.

#include "press.h"

#include "compile_mode.h"
#include "parse_mode.h"
#include "quad_file.h"
#include "scanner.h"

namespace {

Outcome pressScan(Workspace& ws) {
    bool fresh = ws.source.isModified() || ws.stepMode != StepMode::Scanning ||
                 ws.lastTokenClass == "_endfile";
    if (fresh) {
        resetWorkspace(ws);
        ws.stepMode = StepMode::Scanning;
    }
    ws.status.setStatus("Scanning...");
    scanStep(ws);
    if (ws.lastTokenClass == "_endfile") return Outcome::Succeeded;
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

Outcome pressQuadFile(Workspace& ws) {
    if (ws.quads.lineCount() == 0 && ws.integerMemory.lineCount() == 0 &&
        ws.stringMemory.lineCount() == 0)
        return compileAll(ws);
    if (ws.currentFileName == UntitledFileName) {
        ws.boxes.showBox("Save source file first", BoxTitle, BoxIcon::Exclamation, BoxButtons::Ok);
        return Outcome::Failed;
    }
    QuadFileName name = quadFileName(ws.currentFileName);
    std::string reason = saveQuadFile(ws, name.path);
    if (!reason.empty()) {
        ws.boxes.showBox("The quad file " + name.path + " could not be written: " + reason + ".",
                         BoxTitle, BoxIcon::Exclamation, BoxButtons::Ok);
        return Outcome::Failed;
    }
    ws.status.setStatus("Quad file: " + name.shown);
    return Outcome::Written;
}

}  // namespace

Outcome press(Workspace& ws, Button button) {
    switch (button) {
    case Button::Scan: return pressScan(ws);
    case Button::Parse: return outcomeOf(ll1Step(ws, ParseMode));
    case Button::Compile: return outcomeOf(ll1Step(ws, CompileMode));
    case Button::QuadFile: break;
    }
    return pressQuadFile(ws);
}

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
    if (button == Button::Scan) return ws.lastTokenClass == "_endfile";
    return button == Button::QuadFile || ws.stepMode == StepMode::Idle;
}

Outcome compileAll(Workspace& ws) {
    for (;;) {
        StepResult result = ll1Step(ws, CompileMode);
        if (result == StepResult::Succeeded || result == StepResult::Failed)
            return outcomeOf(result);
    }
}
