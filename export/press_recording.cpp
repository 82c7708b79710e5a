#include "press_recording.h"

#include <algorithm>

PressRecording::PressRecording(Workspace& ws, NotingBoxes& boxes, const History& history)
    : ws_(ws), boxes_(boxes), history_(history) {
    restart();
    ws_.pressObservers.push_back(this);
}

PressRecording::~PressRecording() {
    std::erase(ws_.pressObservers, static_cast<PressObserver*>(this));
}

void PressRecording::restart() {
    treeChanges_.clear();
    recorder_ = std::make_unique<RunRecorder>(ws_, ws_.currentFileName, false, &tree_);
}

void PressRecording::restartNewText() {
    tree_ = ParseTree();
    restart();
}

const RunRecord& PressRecording::run() {
    followHistory();
    return recorder_->run();
}

void PressRecording::pressStarting(Button) {
    followHistory();
    boxes_.take();  // boxes that no press showed (the File commands')
}

void PressRecording::pressEnded(Button button, Outcome outcome) {
    // The history has counted this press already; it dropped the presses taken back before.
    if (treeChanges_.size() + 1 != history_.done()) treeChanges_.clear();
    treeChanges_.push_back(tree_.follow(ws_, button, outcome));
    recorder_->afterPress(ws_, std::string(buttonName(button).caption), boxes_.take());
}

void PressRecording::followHistory() {
    if (history_.done() == recorder_->run().presses.size()) return;
    while (treeChanges_.size() > history_.done()) {
        tree_.undo(std::move(treeChanges_.back()));
        treeChanges_.pop_back();
    }
    while (treeChanges_.size() < history_.done()) {
        const PressRecord& again = history_.records()[treeChanges_.size()];
        treeChanges_.push_back(tree_.follow(ws_, again.button, again.outcome));
    }
    recorder_->keepInEffect(ws_, history_.done());
}
