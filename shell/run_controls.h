#pragma once
// The strip above the button bar that moves through a run: First, Back and Forward through
// the history of presses, Play and Pause at a chosen speed, Run to End, Run to Cursor, the
// breakpoints that are not a source line (productions, actions, quad numbers), and the step
// counter. The same commands stand in the Step menu with their shortcuts. The controls hold no
// compiler state: they move through the recording of the run, set and show the window's
// Breakpoints, and the runs that go on by themselves are the core's run loops, which the strip
// starts, shows and stops (Pause, Esc).

#include <QToolBar>
#include <functional>
#include <memory>
#include <string>

#include "run_loop.h"

class QComboBox;
class QLabel;
class QMenu;
class QTimer;
class SlicedWork;
class SourceEditor;

class RunControls : public QToolBar {
    Q_OBJECT
public:
    RunControls(Workspace& ws, RunRecording& recording, Breakpoints& breakpoints,
                SourceEditor& source, SlicedWork& work, std::function<void()> refreshWindow,
                QWidget* parent);

    QList<QAction*> menuActions() const;  // for the Step menu, in its order
    // The counter takes what the strip leaves of this width, so that no text widens the window.
    void fitCounter(int width);
    void refresh();  // the counter, which controls apply, and the error mark, as things stand
    bool isPlaying() const;
    bool isRunning() const;  // playing, or a run or other long work going on in slices
    Breakpoints& breakpoints() const { return breakpoints_; }  // the window's, shared

signals:
    void changingWorkspace();  // a command is about to move the workspace on or back

public slots:
    void first();
    void back();
    void forward();
    void playOrPause();
    void pause();
    void runToEnd();
    void runToCursor();
    void toggleBreakpointAtCursor();
    void askQuadBreakpoints();
    void clearBreakpoints();

private:
    void createActions();
    void createStopsMenu();
    void showStopsChecked();  // the checkable entries as the breakpoints stand
    QAction* addCommand(const char* name, const QString& text, const QKeySequence& keys,
                        void (RunControls::*slot)());
    void playStep();  // one step of Play, which pauses once the run has stopped
    std::unique_ptr<RunLoop> newRun(RunLoop::Goal goal = {});  // nullptr: nothing to run
    // Steps in slices until the run ends, a breakpoint is reached or the goal, then catches up.
    void runInSlices(RunLoop::Goal goal);
    void showRunning(bool running);
    void stepped(const RunLoop& run);  // after the last step of a command
    void showErrorMark();

    Workspace& ws_;
    RunRecording& recording_;
    const History& history_;
    Breakpoints& breakpoints_;
    SourceEditor& source_;
    SlicedWork& work_;
    std::function<void()> refreshWindow_;
    QAction* first_ = nullptr;
    QAction* back_ = nullptr;
    QAction* forward_ = nullptr;
    QAction* play_ = nullptr;
    QAction* runToEnd_ = nullptr;
    QAction* runToCursor_ = nullptr;
    QAction* toggleBreakpoint_ = nullptr;
    QAction* quadBreakpoints_ = nullptr;
    QAction* clearBreakpoints_ = nullptr;
    QAction* stopRun_ = nullptr;  // Esc, while something runs
    QComboBox* speed_ = nullptr;
    QLabel* counter_ = nullptr;
    QTimer* timer_ = nullptr;
    std::unique_ptr<RunLoop> playing_;  // Play's run, one step a tick
    QMenu* productions_ = nullptr;      // an entry a production, its number the entry's data
    QMenu* actions_ = nullptr;          // an entry an action symbol, the symbol the entry's data
    std::string reached_;               // the breakpoint the last run stopped at, for the counter
};
