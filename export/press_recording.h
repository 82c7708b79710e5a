#pragma once
// The window's run for the exports: every press of the workspace, whichever control made it
// (a step button, or the run strip's Play, Run to End or Forward), with the boxes it showed;
// after Back, only the presses still in effect in the history. It follows the parse tree of
// the presses in effect, which the Tree window shows.

#include <memory>

#include "history.h"
#include "history_tree.h"
#include "noting_boxes.h"
#include "press.h"
#include "run_recorder.h"

class PressRecording : private PressObserver {
public:
    // The presses from now on; `boxes` are the workspace's boxes on their way to the user.
    PressRecording(Workspace& ws, NotingBoxes& boxes, History& history);
    ~PressRecording() override;
    PressRecording(const PressRecording&) = delete;
    PressRecording& operator=(const PressRecording&) = delete;

    void restart();          // the history ended (an edit, New, Open): the presses from now on
    void newText();          // a new text (New, Open): its runs and their tree ended too
    const RecordedRun& run();  // the presses in effect now
    const HistoryTree& tree() const { return tree_; }

private:
    void pressStarting(Button button) override;
    void pressEnded(Button button, Outcome outcome) override;
    void followHistory();  // Back and Forward may have moved since the last press

    Workspace& ws_;
    NotingBoxes& boxes_;
    const History& history_;
    HistoryTree tree_;
    std::unique_ptr<RunRecorder> recorder_;
};
