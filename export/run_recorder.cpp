/*
 * Keeps a run as its starting state plus the changes of each press, within a byte budget, and
 * prints it by replaying them. last_ is the state the next press is compared with, so it has to
 * follow the workspace after each recorded press and after each move through the history. Presses
 * taken back wait in undone_ until Forward returns them or a new press drops them.
 */
#include "run_recorder.h"

#include <ostream>

RunRecorder::RunRecorder(const Workspace& ws, std::string name, bool numberedAsSteps,
                         const ParseTree* tree)
    : last_(dumpStateOf(ws)), textRevision_(ws.source.textRevision()), tree_(tree) {
    settlePanes(ws);
    run_.name = std::move(name);
    run_.numberedAsSteps = numberedAsSteps;
    run_.start = last_;
    run_.hasTree = tree != nullptr;
    if (tree_) run_.startTree = treeLines(*tree_);
    bytes_ = stateBytes(last_);
    for (const TreeLine& line : run_.startTree) bytes_ += sizeof(TreeLine) + line.text.size();
}

void RunRecorder::afterPress(const Workspace& ws, const std::string& button,
                             std::vector<ShownBox> boxes, TreeLinesSplice treeLines) {
    if (run_.full) return;
    RecordedPress press = changesSince(last_, ws, ws.source.textRevision() != textRevision_);
    textRevision_ = ws.source.textRevision();
    press.button = button;
    press.boxes = std::move(boxes);
    // Done before a Back's changes are cleared below, as last_ must hold the lines that Back
    // restored.
    applyPress(last_, press);
    settlePanes(ws);
    if (tree_) {
        press.treeLines = std::move(treeLines);
        press.treeMark = tree_->lastNodeLine();
    }
    // A Back with no press in effect falls through both branches and keeps its changes like an
    // ordinary press.
    if (button != BackButton) {
        ++inEffect_;
    } else if (inEffect_ > 0) {
        // The lines it brings back are the ones the reader took out with the press it undid.
        --inEffect_;
        press.splices.clear();
        press.selections.clear();
        press.sourceText.reset();
        press.treeLines = {};
        press.takesBack = true;
    }
    // A new press drops what Forward could have made again.
    for (const RecordedPress& dropped : undone_) bytes_ -= changesBytes(dropped);
    undone_.clear();
    // Measured after the clearing above, so a Back is not charged for the lines it restored.
    std::size_t bytes = changesBytes(press);
    if (bytes_ + bytes > RecordBudget) {
        run_.full = true;
        return;
    }
    bytes_ += bytes;
    run_.presses.push_back(std::move(press));
}

void RunRecorder::keepInEffect(const Workspace& ws, std::size_t inEffect) {
    // Moved newest first, so the earliest press taken back ends up last and returns first: of
    // presses 1 to 4, keeping 2 leaves 4, 3 in undone_, and keeping 3 then restores press 3.
    // bytes_ counts both lists, so it stays the same.
    while (run_.presses.size() > inEffect) {
        undone_.push_back(std::move(run_.presses.back()));
        run_.presses.pop_back();
    }
    while (run_.presses.size() < inEffect && !undone_.empty()) {
        run_.presses.push_back(std::move(undone_.back()));
        undone_.pop_back();
    }
    // Presses in effect past a full record are not followed.
    run_.full = run_.presses.size() < inEffect;
    if (run_.full) return;
    last_ = dumpStateOf(ws);
    textRevision_ = ws.source.textRevision();
    settlePanes(ws);
}

void writeRunText(std::ostream& out, const RecordedRun& run) {
    RunStates states(run);
    for (std::size_t n = 1; n <= run.presses.size(); ++n) {
        const RecordedPress& press = run.presses[n - 1];
        states.apply(press);
        dumpPress(out, pressHeader(run, n), press.boxes, states.state());
    }
    // Being full takes precedence over the step limit when both are set.
    if (run.full)
        out << "== record full after " << run.presses.size() << '\n';
    else if (run.stepLimit)
        out << "== step limit\n";
    else
        out << "== end after " << run.presses.size()
            << (run.numberedAsSteps ? " steps\n" : " presses\n");
}
