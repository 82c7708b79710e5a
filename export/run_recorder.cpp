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
}

void RunRecorder::afterPress(const Workspace& ws, const std::string& button,
                             std::vector<ShownBox> boxes, TreeLinesChange treeLines) {
    PressChanges press = changesSince(last_, ws, ws.source.textRevision() != textRevision_);
    textRevision_ = ws.source.textRevision();
    press.button = button;
    press.boxes = std::move(boxes);
    applyPress(last_, press);
    settlePanes(ws);
    if (tree_) {
        press.treeLines = std::move(treeLines);
        press.treeMark = tree_->lastNodeLine();
    }
    run_.presses.push_back(std::move(press));
    undone_.clear();  // a new press drops what Forward could have made again
}

void RunRecorder::keepInEffect(const Workspace& ws, std::size_t inEffect) {
    while (run_.presses.size() > inEffect) {
        undone_.push_back(std::move(run_.presses.back()));
        run_.presses.pop_back();
    }
    while (run_.presses.size() < inEffect && !undone_.empty()) {
        run_.presses.push_back(std::move(undone_.back()));
        undone_.pop_back();
    }
    last_ = dumpStateOf(ws);
    textRevision_ = ws.source.textRevision();
    settlePanes(ws);
}

void writeRunText(std::ostream& out, const RunRecord& run) {
    DumpState state = run.start;
    for (std::size_t n = 1; n <= run.presses.size(); ++n) {
        const PressChanges& press = run.presses[n - 1];
        applyPress(state, press);
        dumpPress(out, pressHeader(run, n), press.boxes, state);
    }
    if (run.stepLimit)
        out << "== step limit\n";
    else
        out << "== end after " << run.presses.size()
            << (run.numberedAsSteps ? " steps\n" : " presses\n");
}
