#pragma once
// The Run window: runs the program compiled in the panes, quad by quad, with the runner of
// quillonc run. Step runs one quad, Run goes on in slices on the event loop (so the window
// never freezes, and Stop always works), Back undoes the last quad. It shows the output, the
// running memory and the steps executed; it marks the quad the run stands at in the Quads
// pane and the source token it came from in the editor. It never writes into the panes.

#include <QElapsedTimer>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "quad_run.h"
#include "workspace.h"

class MemoryView;
class PaneList;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class SlicedWork;
class SourceEditor;

class RunWindow : public QWidget {
    Q_OBJECT
public:
    // refreshMain brings the main window's views up to date after the run has compiled; a long
    // compilation goes on in work's slices.
    RunWindow(Workspace& ws, SourceEditor& editor, PaneList& quadsView, SlicedWork& work,
              std::function<void()> refreshMain, QWidget* parent);

    // Characters of the run's output kept, by the run and by the console: bounded however much
    // the program writes.
    std::size_t keptOutput() const;

public slots:
    void stop();    // the run ends where it stands; also on a press or an edit in the main window
    void forget();  // the run ends and nothing of it stays: on close, New and Open

protected:
    void closeEvent(QCloseEvent* event) override;  // a run nobody sees is stopped

private slots:
    void stepOnce();
    void runOn();
    void pause();
    void back();
    void giveInput();
    void runSlice();

private:
    bool isLive() const;  // a run that Step and Run go on with
    // Starts compiling in slices when no run is live and the panes do not hold a finished
    // compilation, to make the command again once it succeeds; false when none is needed.
    bool compilingFirst(void (RunWindow::*command)());
    bool startIfEnded();  // a new run when none is live; false when the compilation failed
    void settle();  // after the run has come to rest: shows it, asks for input or tells the error
    void showRun();
    void showOutput();
    void showMarks();
    void clearMarks();
    void reportFault();
    std::string placeOf(int quad) const;  // "line L, column C" of the quad's source token
    QString stateText() const;
    QString runStateText() const;  // where the run stands

    Workspace& ws_;
    SourceEditor& editor_;
    PaneList& quadsView_;
    SlicedWork& work_;
    std::function<void()> refreshMain_;

    QPushButton* stepButton_;
    QPushButton* runButton_;
    QPushButton* pauseButton_;
    QPushButton* stopButton_;
    QPushButton* backButton_;
    QLabel* steps_;
    QLabel* state_;
    QPlainTextEdit* console_;
    MemoryView* memory_;
    QLabel* prompt_;
    QLineEdit* input_;

    std::unique_ptr<QuadRun> run_;
    std::vector<int> quadPositions_;  // of the run's program, as it was compiled
    std::string source_;              // the text it was compiled from
    bool running_ = false;            // Run goes on until Pause, Stop or the run's end
    bool stopped_ = false;            // Stop ended the run
    bool marked_ = false;
    std::size_t shownOutput_ = 0;  // characters of output up to the console's last
    QTimer slices_;
    QElapsedTimer sinceShown_;
};
