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
    recorder_ = std::make_unique<RunRecorder>(ws_, ws_.currentFileName);
}

const RunRecord& PressRecording::run() {
    followHistory();
    return recorder_->run();
}

void PressRecording::pressStarting(Button) {
    followHistory();
    boxes_.take();  // boxes that no press showed (the File commands')
}

void PressRecording::pressEnded(Button button, Outcome) {
    recorder_->afterPress(ws_, std::string(buttonName(button).caption), boxes_.take());
}

void PressRecording::followHistory() {
    if (history_.done() != recorder_->run().presses.size())
        recorder_->keepInEffect(ws_, history_.done());
}
