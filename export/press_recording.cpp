/*
 * Keeps a recorded run in step with the workspace by observing its presses. Before a press, or
 * when the run is asked for, the recorder is first cut to the presses the history holds in effect;
 * after a press, the tree and then the recorder take it in.
 */
#include "press_recording.h"

#include <algorithm>

#include "source_file.h"

PressRecording::PressRecording(Workspace& ws, NotingBoxes& boxes, History& history)
    : ws_(ws), boxes_(boxes), history_(history), tree_(history, ws) {
    restart();
    ws_.pressObservers.push_back(this);
}

PressRecording::~PressRecording() {
    // The list holds base pointers, and leaving one behind would have later presses call a
    // destroyed object.
    std::erase(ws_.pressObservers, static_cast<PressObserver*>(this));
}

void PressRecording::restart() {
    tree_.historyEnded();
    recorder_ =
        std::make_unique<RunRecorder>(ws_, fileNameOf(ws_.currentFileName), false, &tree_.tree());
}

void PressRecording::newText() { tree_.newText(); }

const RecordedRun& PressRecording::run() {
    followHistory();
    return recorder_->run();
}

void PressRecording::pressStarting(Button) {
    followHistory();
    boxes_.take();  // boxes that no press showed (the File commands')
}

void PressRecording::pressEnded(Button button, Outcome outcome) {
    // The tree goes first, because the recorder needs the lines this press changed in it.
    const TreeUndo& change = tree_.afterPress(button, outcome);
    recorder_->afterPress(ws_, std::string(buttonName(button).caption), boxes_.take(),
                          tree_.tree().linesMade(change));
}

// The presses the history dropped to keep within its budget are still in effect.
void PressRecording::followHistory() {
    std::size_t inEffect = history_.dropped().count + history_.done();
    if (inEffect != recorder_->run().presses.size()) recorder_->keepInEffect(ws_, inEffect);
}
