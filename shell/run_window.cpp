/*
 * Runs the compiled program quad by quad and shows its output, memory and place. Step and Run
 * first see to a finished compilation, then start a QuadRun if none is live; Run goes on in short
 * timer slices, so the window keeps answering. A step or slice that comes to rest goes through
 * settle, which shows the state before it asks for input or reports a fault. Closing the window
 * drops the run. Two flags steer it: running_ means Run is under way, also while input is awaited;
 * stopped_ means the run is only kept for show.
 */
#include "run_window.h"

#include <QBoxLayout>
#include <QCloseEvent>
#include <QFontDatabase>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>

#include "compiled_program.h"
#include "memory_names.h"
#include "memory_view.h"
#include "pane_list.h"
#include "press.h"
#include "quad_words.h"
#include "session.h"
#include "sliced_work.h"
#include "source_editor.h"

namespace {

constexpr long long SliceQuads = 4096;         // between looks at the clock
constexpr qint64 SliceMilliseconds = 5;        // of running before the events get their turn
constexpr qint64 ShowEveryMilliseconds = 100;  // at most ten repaints a second while running
constexpr std::size_t ConsoleTail = 100'000;   // characters of output the console keeps
const QColor QuadColour(140, 185, 255);
const QColor FaultColour(255, 130, 130);

QPushButton* addButton(QBoxLayout* row, const char* text, const char* name) {
    auto* button = new QPushButton(text);
    button->setObjectName(name);
    button->setAutoDefault(false);
    row->addWidget(button);
    return button;
}

}  // namespace

RunWindow::RunWindow(Workspace& ws, SourceEditor& editor, PaneList& quadsView, SlicedWork& work,
                     std::function<void()> refreshMain, QWidget* parent)
    : QWidget(parent, Qt::Window),
      ws_(ws),
      editor_(editor),
      quadsView_(quadsView),
      work_(work),
      refreshMain_(std::move(refreshMain)) {
    setObjectName("RunWindow");
    setWindowTitle("Quillon - Run");
    auto* column = new QVBoxLayout(this);
    auto* buttons = new QHBoxLayout;
    stepButton_ = addButton(buttons, "Step", "runStep");
    runButton_ = addButton(buttons, "Run", "runRun");
    pauseButton_ = addButton(buttons, "Pause", "runPause");
    stopButton_ = addButton(buttons, "Stop", "runStop");
    backButton_ = addButton(buttons, "Back", "runBack");
    buttons->addStretch();
    steps_ = new QLabel;
    steps_->setObjectName("runSteps");
    buttons->addWidget(steps_);
    column->addLayout(buttons);

    state_ = new QLabel;
    state_->setObjectName("runState");
    state_->setWordWrap(true);
    column->addWidget(state_);

    auto* views = new QHBoxLayout;
    auto* outputColumn = new QVBoxLayout;
    outputColumn->addWidget(new QLabel("Output"));
    console_ = new QPlainTextEdit;
    console_->setObjectName("runConsole");
    console_->setReadOnly(true);
    // Qt drops the oldest lines beyond this, so the console can hold fewer characters than were
    // put in; showOutput therefore counts what is there.
    console_->setMaximumBlockCount(10'000);
    console_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    outputColumn->addWidget(console_);
    prompt_ = new QLabel;
    prompt_->setObjectName("runPrompt");
    prompt_->setWordWrap(true);
    outputColumn->addWidget(prompt_);
    input_ = new QLineEdit;
    input_->setObjectName("runInput");
    input_->setPlaceholderText("readln's number, then Enter");
    outputColumn->addWidget(input_);
    views->addLayout(outputColumn, 3);
    auto* memoryColumn = new QVBoxLayout;
    memoryColumn->addWidget(new QLabel("Memory"));
    memory_ = new MemoryView(this);
    memory_->setObjectName("runMemory");
    memoryColumn->addWidget(memory_);
    views->addLayout(memoryColumn, 2);
    column->addLayout(views);
    resize(560, 380);

    connect(stepButton_, &QPushButton::clicked, this, &RunWindow::stepOnce);
    connect(runButton_, &QPushButton::clicked, this, &RunWindow::runOn);
    connect(pauseButton_, &QPushButton::clicked, this, &RunWindow::pause);
    connect(stopButton_, &QPushButton::clicked, this, &RunWindow::stop);
    connect(backButton_, &QPushButton::clicked, this, &RunWindow::back);
    connect(input_, &QLineEdit::returnPressed, this, &RunWindow::giveInput);
    // An interval of 0 fires each time the event loop has handled what was waiting, so clicks on
    // Pause and Stop get in between slices.
    slices_.setInterval(0);
    connect(&slices_, &QTimer::timeout, this, &RunWindow::runSlice);
    showRun();
}

void RunWindow::closeEvent(QCloseEvent* event) {
    forget();
    QWidget::closeEvent(event);
}

void RunWindow::forget() {
    // stop needs the run still there: it returns at once without one and would leave the marks in
    // the editor and quad list.
    stop();
    run_.reset();
    quadPositions_.clear();
    source_.clear();
    console_->clear();
    shownOutput_ = 0;
    memory_->clear();
    input_->clear();
    showRun();
}

std::size_t RunWindow::keptOutput() const {
    return (run_ ? run_->output().size() : 0) +
           static_cast<std::size_t>(console_->document()->characterCount());
}

bool RunWindow::isLive() const {
    // A run that was stopped, has ended or has failed is kept so that its output and cells stay on
    // view, but it is not live: the next Step or Run makes a new one.
    return run_ && !stopped_ &&
           (run_->state() == QuadRun::State::Ready ||
            run_->state() == QuadRun::State::WaitingForInput);
}

bool RunWindow::compilingFirst(void (RunWindow::*command)()) {
    // Returns true when a compilation has been started; the caller then does nothing, and the
    // callback calls it again after success. That second call finds the finished compilation, gets
    // false and goes on.
    if (isLive() || holdsFinishedCompilation(ws_)) return false;
    std::shared_ptr<PressRun> compiling = PressRun::compilingAll(ws_);
    work_.start({[compiling](long steps) { return compiling->advance(steps); },
                 [compiling] { compiling->stop(); },
                 [this, compiling, command] {
                     refreshMain_();
                     // A window closed meanwhile runs nothing nobody sees.
                     if (compiling->outcome() == Outcome::Succeeded && isVisible())
                         (this->*command)();
                 }});
    return true;
}

bool RunWindow::startIfEnded() {
    if (isLive()) return true;
    std::optional<QuadProgram> program = compiledProgram(ws_);
    refreshMain_();
    if (!program) return false;
    run_ = std::make_unique<QuadRun>(std::move(*program));
    // Positions and text are taken together at the start, so that placeOf finds the line and
    // column in the text this program came from.
    quadPositions_ = ws_.sideLists.quadPositions;
    source_ = editor_.latin1Text();
    stopped_ = false;
    memory_->nameCells(MemoryNames(ws_), ws_.integerMemory.lineCount());
    console_->clear();
    shownOutput_ = 0;
    return true;
}

void RunWindow::stepOnce() {
    // The order counts: a press during Run is ignored, a missing compilation is made first, and
    // only then is a run started or the live one taken up.
    if (running_ || compilingFirst(&RunWindow::stepOnce) || !startIfEnded()) return;
    run_->step();
    settle();
}

void RunWindow::runOn() {
    if (running_ || compilingFirst(&RunWindow::runOn) || !startIfEnded()) return;
    running_ = true;
    sinceShown_.start();
    // A run waiting at a readln has no quad to run yet: running_ is set without the timer, and
    // giveInput starts the slices once the number is taken.
    if (run_->state() == QuadRun::State::WaitingForInput)
        settle();
    else
        slices_.start();
    showRun();
}

void RunWindow::runSlice() {
    QElapsedTimer slice;
    slice.start();
    // A slice ends at the first look at the clock at or past 5 ms, or when the run is no longer
    // Ready. With 4 ms gone, up to 4096 more quads are run.
    while (run_->run(SliceQuads) == QuadRun::State::Ready && slice.elapsed() < SliceMilliseconds) {}
    if (run_->state() == QuadRun::State::Ready) {
        if (sinceShown_.elapsed() >= ShowEveryMilliseconds) showRun();
        return;
    }
    // The timer stops before settle, because a box opened there runs the event loop and would let
    // another slice in.
    slices_.stop();
    if (run_->state() != QuadRun::State::WaitingForInput) running_ = false;
    settle();
}

void RunWindow::pause() {
    // The run itself is kept as it is, so Step, Run or Back go on from here. During a readln, the
    // number given later is taken without the run starting off again.
    running_ = false;
    slices_.stop();
    showRun();
}

void RunWindow::stop() {
    if (!run_ || stopped_) return;  // every keystroke in the editor comes here
    running_ = false;
    slices_.stop();
    stopped_ = true;
    // Needed here since showRun leaves the marks alone once stopped_ is set.
    clearMarks();
    showRun();
}

void RunWindow::back() {
    if (running_ || !run_ || stopped_) return;
    run_->back();
    showRun();
}

void RunWindow::giveInput() {
    if (!isLive() || run_->state() != QuadRun::State::WaitingForInput) return;
    QString line = input_->text();
    input_->clear();
    run_->giveInput(line.toLatin1().toStdString());
    // Only a Run that can go on restarts the slices. If the run still waits, settle shows its
    // message in the prompt and gives the line the focus again.
    if (running_ && run_->state() == QuadRun::State::Ready) {
        slices_.start();
        showRun();
        return;
    }
    settle();
}

void RunWindow::settle() {
    // Comes first: a disabled line takes no focus until showRun enables it, and a box then stands
    // over the final state.
    showRun();
    if (run_->state() == QuadRun::State::WaitingForInput) input_->setFocus();
    if (run_->state() == QuadRun::State::Failed || run_->state() == QuadRun::State::StepLimit)
        reportFault();
}

void RunWindow::reportFault() {
    int quad = run_->next();
    std::string text = "Run-time error";
    std::string place = placeOf(quad);
    if (!place.empty()) text += " at " + place;
    text += ": " + run_->message();
    // next may lie past the last quad; the quad's text is then left out, as placeOf leaves out the
    // place of a quad without a position.
    if (quad < static_cast<int>(run_->program().quads.size()))
        text += " (quad " + std::to_string(quad) + ": " +
                quadText(run_->program().quads[static_cast<std::size_t>(quad)]) + ")";
    ws_.boxes.showBox(text, BoxTitle, BoxIcon::Exclamation, BoxButtons::Ok);
}

std::string RunWindow::placeOf(int quad) const {
    if (quad < 0 || quad >= static_cast<int>(quadPositions_.size())) return {};
    LineColumn at = lineColumnOf(source_, quadPositions_[static_cast<std::size_t>(quad)]);
    return "line " + std::to_string(at.line) + ", column " + std::to_string(at.column);
}

void RunWindow::showRun() {
    sinceShown_.restart();
    bool live = isLive();
    bool waiting = live && run_->state() == QuadRun::State::WaitingForInput;
    stepButton_->setEnabled(!running_);
    runButton_->setEnabled(!running_);
    pauseButton_->setEnabled(running_);
    stopButton_->setEnabled(run_ && !stopped_);
    backButton_->setEnabled(!running_ && run_ && !stopped_ && run_->steps() > 0);
    input_->setEnabled(waiting);
    steps_->setText(QString("Steps: %1").arg(run_ ? run_->steps() : 0));
    state_->setText(stateText());
    prompt_->setText(!waiting ? QString()
                     : run_->message().empty()
                         ? QString("readln waits for a whole number from -32768 to 32767.")
                         : QString::fromStdString(run_->message() +
                                                  "; type a whole number from -32768 to 32767."));
    if (!run_) return;
    showOutput();
    memory_->showCells(run_->cells(), run_->changedCell());
    if (!stopped_) showMarks();
}

// Positions count the whole output; the run keeps only its newest characters.
void RunWindow::showOutput() {
    const std::string& kept = run_->output();
    // start is the position of the first character kept, written the count so far: 30,000
    // characters kept from 220,000 on make 250,000 written. textFrom must not be asked for less
    // than start, so the branches below test or clamp what they pass.
    std::size_t start = run_->outputStart();
    std::size_t written = start + kept.size();
    auto textFrom = [&](std::size_t from) {
        return QString::fromLatin1(kept.data() + (from - start),
                                   static_cast<qsizetype>(written - from));
    };
    // The characters the console shows, without the end of its last line.
    auto shown = static_cast<std::size_t>(console_->document()->characterCount() - 1);
    // Going from 120,000 to 119,990 written takes 10 characters off the end if the console shows
    // at least 10 + 50,000, so that half a tail remains. A console with less is filled afresh.
    if (written < shownOutput_ && shown >= shownOutput_ - written + ConsoleTail / 2) {
        // Back took a little away, and the console keeps enough: off its end, not all afresh.
        QTextCursor cut(console_->document());
        cut.movePosition(QTextCursor::End);
        cut.movePosition(QTextCursor::Left, QTextCursor::KeepAnchor,
                         static_cast<int>(shownOutput_ - written));
        cut.removeSelectedText();
    } else if (written < shownOutput_ || shownOutput_ < start ||
               written - shownOutput_ > ConsoleTail) {
        // Back took much away, or more came than the console keeps: the tail afresh.
        console_->setPlainText(
            textFrom(std::max(start, written > ConsoleTail ? written - ConsoleTail : 0)));
    } else if (written > shownOutput_) {
        QTextCursor end(console_->document());
        end.movePosition(QTextCursor::End);
        end.insertText(textFrom(shownOutput_));
    }
    shownOutput_ = written;
    console_->verticalScrollBar()->setValue(console_->verticalScrollBar()->maximum());
}

// An ended run marks nothing; a failed one marks its quad in the colour of faults.
void RunWindow::showMarks() {
    int quad = run_->next();
    // A quad past the positions has no place in the source to show, so old marks go too.
    if (run_->state() == QuadRun::State::Ended || quad >= static_cast<int>(quadPositions_.size())) {
        clearMarks();
        return;
    }
    bool fault =
        run_->state() == QuadRun::State::Failed || run_->state() == QuadRun::State::StepLimit;
    quadsView_.markRow(quad);
    editor_.markRunPlace(quadPositions_[static_cast<std::size_t>(quad)],
                         fault ? FaultColour : QuadColour);
    marked_ = true;
}

void RunWindow::clearMarks() {
    if (!marked_) return;
    quadsView_.markRow(-1);
    editor_.markRunPlace(-1, {});
    marked_ = false;
}

QString RunWindow::stateText() const {
    if (!run_) return "Step or Run runs the program compiled in the panes.";
    QString state = runStateText();
    // The console would show more of the output than the run still keeps.
    if (run_->outputStart() > 0 && run_->output().size() < ConsoleTail)
        state += QString(
                     " Back has gone past the output kept: the first %1 characters of "
                     "output are no longer shown.")
                     .arg(run_->outputStart());
    return state;
}

QString RunWindow::runStateText() const {
    QString at = QString("quad %1").arg(run_->next());
    // Comes before the panes are read: after a stop they may hold another program, so only the
    // quad's number is named.
    if (stopped_) return "Stopped at " + at + ". Step or Run starts again.";
    // While the run is live the panes hold its program, and their names its cells.
    if (const std::string* line = ws_.quads.lineAt(run_->next())) {
        std::string words = quadInWords(*line, MemoryNames(ws_));
        at = QString::fromLatin1(words.data(), static_cast<qsizetype>(words.size()));
    }
    // Without such a line in the panes the place stays a bare number, as in "Next: quad 7." A
    // failed run and one at its step limit share the message after the switch.
    switch (run_->state()) {
    case QuadRun::State::Ready: return (running_ ? "Running at " : "Next: ") + at + ".";
    case QuadRun::State::WaitingForInput: return "Waiting for input at " + at + ".";
    case QuadRun::State::Ended: return "The program has ended. Step or Run starts again.";
    case QuadRun::State::Failed:
    case QuadRun::State::StepLimit: break;
    }
    return QString::fromStdString("Run-time error: " + run_->message());
}
