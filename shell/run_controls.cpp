/*
 * Turns toolbar and menu commands into moves through the press history and into run loops, and
 * shows where the run stands. Back, Forward and First shift the recording; Play advances one
 * RunLoop a step per timer tick, while Run to End and Run to Cursor hand theirs to SlicedWork. A
 * command that moves the workspace first pauses what goes on by itself, or starts only when
 * nothing does, and emits changingWorkspace before the first change. The text in reached_ carries
 * the last stop to the counter until another command or a breakpoint change clears it.
 */
#include "run_controls.h"

#include <QComboBox>
#include <QElapsedTimer>
#include <QInputDialog>
#include <QLabel>
#include <QMenu>
#include <QRegularExpression>
#include <QStyle>
#include <QTimer>
#include <QToolButton>

#include "grammar_tables.h"
#include "line_number_gutter.h"
#include "run_position.h"
#include "run_stepper.h"
#include "sliced_work.h"
#include "source_editor.h"

namespace {

// The index in this table is also the combo box index, so DefaultSpeed must change with it when an
// entry is put in before 5. Each value divides 1000 without remainder, giving 1000 ms down to 10
// ms a tick.
constexpr int PressesPerSecond[] = {1, 2, 5, 10, 20, 50, 100};
constexpr int DefaultSpeed = 2;  // 5 presses a second

QString latin1(std::string_view text) {
    return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

QString commandTip(const QAction& action) {
    return QString("%1 (%2)").arg(action.text(),
                                  action.shortcut().toString(QKeySequence::NativeText));
}

}  // namespace

RunControls::RunControls(Workspace& ws, RunRecording& recording, Breakpoints& breakpoints,
                         SourceEditor& source, SlicedWork& work,
                         std::function<void()> refreshWindow, QWidget* parent)
    : QToolBar("Run", parent),
      ws_(ws),
      recording_(recording),
      history_(recording.history()),
      breakpoints_(breakpoints),
      source_(source),
      work_(work),
      refreshWindow_(std::move(refreshWindow)),
      timer_(new QTimer(this)) {
    setObjectName("RunControls");
    setMovable(false);
    setFloatable(false);
    setIconSize(QSize(16, 16));
    setToolButtonStyle(Qt::ToolButtonIconOnly);
    // Needs timer_ from the initialiser list, and makes the menus and the counter that the
    // breakpoint listener and refresh below use.
    createActions();
    connect(timer_, &QTimer::timeout, this, &RunControls::playStep);
    connect(&work_, &SlicedWork::runningChanged, this, &RunControls::showRunning);
    // Between slices every view catches up, so that nothing paints a state it has not seen.
    connect(&work_, &SlicedWork::sliceMade, this, [this] {
        QElapsedTimer catchingUp;
        catchingUp.start();
        refreshWindow_();
        work_.refreshTook(catchingUp.elapsed());
    });
    // A change of the breakpoints drops the note of the last stop, which may name one that is
    // gone, and brings the menu ticks in line, wherever the change was made.
    breakpoints_.addListener([this] {
        reached_.clear();
        showStopsChecked();
    });
    refresh();
}

QAction* RunControls::addCommand(const char* name, const QString& text, const QKeySequence& keys,
                                 void (RunControls::*slot)()) {
    auto* action = new QAction(text, this);
    action->setObjectName(name);
    action->setShortcut(keys);
    action->setToolTip(commandTip(*action));
    connect(action, &QAction::triggered, this, slot);
    return action;
}

void RunControls::createActions() {
    first_ =
        addCommand("stepFirst", "First", QKeySequence(Qt::ALT | Qt::Key_Home), &RunControls::first);
    back_ = addCommand("stepBack", "Back", QKeySequence::Back, &RunControls::back);
    forward_ = addCommand("stepForward", "Forward", QKeySequence::Forward, &RunControls::forward);
    play_ = addCommand("stepPlay", "Play", QKeySequence(Qt::Key_F8), &RunControls::playOrPause);
    runToEnd_ =
        addCommand("stepToEnd", "Run to End", QKeySequence(Qt::Key_F5), &RunControls::runToEnd);
    runToCursor_ = addCommand("stepToCursor", "Run to Cursor", QKeySequence(Qt::CTRL | Qt::Key_F10),
                              &RunControls::runToCursor);
    toggleBreakpoint_ =
        addCommand("stepToggleBreakpoint", "Toggle Breakpoint", QKeySequence(Qt::Key_F9),
                   &RunControls::toggleBreakpointAtCursor);
    quadBreakpoints_ = addCommand("stepQuadBreakpoints", "Stop at Quads...", QKeySequence(),
                                  &RunControls::askQuadBreakpoints);
    clearBreakpoints_ = addCommand("stepClearBreakpoints", "Clear Breakpoints", QKeySequence(),
                                   &RunControls::clearBreakpoints);
    // Stands in neither menuActions nor the strip. A Qt shortcut works only once its action is
    // added to a widget, so the parent takes it.
    stopRun_ = new QAction("Stop", this);
    stopRun_->setObjectName("stepStop");
    stopRun_->setShortcut(QKeySequence(Qt::Key_Escape));
    stopRun_->setEnabled(false);  // Esc stays the editor's and the boxes' otherwise
    connect(stopRun_, &QAction::triggered, this, &RunControls::pause);
    if (parentWidget()) parentWidget()->addAction(stopRun_);
    first_->setIcon(style()->standardIcon(QStyle::SP_MediaSkipBackward));
    back_->setIcon(style()->standardIcon(QStyle::SP_MediaSeekBackward));
    forward_->setIcon(style()->standardIcon(QStyle::SP_MediaSeekForward));
    play_->setIcon(style()->standardIcon(QStyle::SP_MediaPlay));
    runToEnd_->setIcon(style()->standardIcon(QStyle::SP_MediaSkipForward));
    for (QAction* action : {first_, back_, forward_, play_}) addAction(action);
    speed_ = new QComboBox(this);
    speed_->setObjectName("stepSpeed");
    speed_->setToolTip("Presses a second while playing");
    for (int speed : PressesPerSecond) speed_->addItem(QString("%1/s").arg(speed), speed);
    speed_->setCurrentIndex(DefaultSpeed);
    // Connected after the default is chosen, so the interval is set by hand below. 5 presses a
    // second give 1000 / 5 = 200 ms; a change while Play runs takes effect on the running timer.
    connect(speed_, &QComboBox::currentIndexChanged, this,
            [this] { timer_->setInterval(1000 / speed_->currentData().toInt()); });
    timer_->setInterval(1000 / speed_->currentData().toInt());
    addWidget(speed_);
    addAction(runToEnd_);
    runToCursor_->setIconText("To Cursor");
    addAction(runToCursor_);
    if (auto* toCursor = qobject_cast<QToolButton*>(widgetForAction(runToCursor_)))
        toCursor->setToolButtonStyle(Qt::ToolButtonTextOnly);
    createStopsMenu();
    addSeparator();
    counter_ = new QLabel(this);
    counter_->setObjectName("stepCounter");
    counter_->setTextFormat(Qt::PlainText);
    counter_->setContentsMargins(4, 0, 0, 0);
    addWidget(counter_);
}

// Productions and actions are many and fixed: checkable entries, each naming its grammar text.
void RunControls::createStopsMenu() {
    auto* menu = new QMenu(this);
    menu->setObjectName("stepStopsMenu");
    productions_ = menu->addMenu("Production Applied");
    productions_->setObjectName("stepProductions");
    for (int p = 1; p <= ProductionCount; ++p) {
        // The two texts go in through one arg call, so a percent sign with a digit in the left
        // side is not taken for the next place.
        QAction* entry =
            productions_->addAction(QString("%1  %2: %3")
                                        .arg(p)
                                        .arg(latin1(productionLeftSide(p)),
                                             latin1(Productions[static_cast<std::size_t>(p)])));
        entry->setObjectName(QString("production%1").arg(p));
        entry->setCheckable(true);
        entry->setData(p);
        // triggered comes from the user's choice, not from setChecked, so ticking entries in
        // showStopsChecked does not call back into the breakpoints.
        connect(entry, &QAction::triggered, this,
                [this, p](bool on) { breakpoints_.setProduction(p, on); });
    }
    actions_ = menu->addMenu("Action Run");
    actions_->setObjectName("stepActions");
    for (const std::string& symbol : actionSymbols()) {
        QAction* entry = actions_->addAction(QString::fromStdString(symbol));
        entry->setObjectName(QString::fromStdString("action" + symbol));
        entry->setCheckable(true);
        entry->setData(QString::fromStdString(symbol));
        connect(entry, &QAction::triggered, this,
                [this, symbol](bool on) { breakpoints_.setAction(symbol, on); });
    }
    menu->addAction(quadBreakpoints_);
    menu->addAction(toggleBreakpoint_);
    menu->addSeparator();
    menu->addAction(clearBreakpoints_);
    auto* button = new QToolButton(this);
    button->setObjectName("stepStops");
    button->setText("Stops");
    button->setToolTip("Breakpoints besides the source lines of the gutter");
    button->setMenu(menu);
    button->setPopupMode(QToolButton::InstantPopup);
    addWidget(button);
}

void RunControls::showStopsChecked() {
    for (QAction* entry : productions_->actions())
        entry->setChecked(breakpoints_.productions().contains(entry->data().toInt()));
    for (QAction* entry : actions_->actions())
        entry->setChecked(breakpoints_.actions().contains(entry->data().toString().toStdString()));
}

void RunControls::fitCounter(int width) {
    counter_->setFixedHeight(2 * counter_->fontMetrics().height());  // the count, and a stop
    // At width 0 the counter adds nothing to sizeHint, so the second call gets what the other
    // items leave: with 900 given and 620 taken, 280. A strip already too wide leaves 0 rather
    // than a negative width.
    counter_->setFixedWidth(0);
    counter_->setFixedWidth(std::max(0, width - sizeHint().width()));
    refresh();
}

QList<QAction*> RunControls::menuActions() const {
    return {first_,           back_,        forward_,          play_,
            runToEnd_,        runToCursor_, toggleBreakpoint_, quadBreakpoints_,
            clearBreakpoints_};
}

bool RunControls::isPlaying() const { return playing_ != nullptr; }

// playing_ covers only Play; work going on in slices, such as a compilation, counts too, so that
// Pause and Esc reach it.
bool RunControls::isRunning() const { return isPlaying() || work_.isRunning(); }

// The text is up to three lines: the position, then a running note or else the last stop, then the
// note on dropped presses. The label shows each line cut to its width; the tooltip keeps the whole
// text.
void RunControls::refresh() {
    std::optional<RunPosition> position = runPosition(history_);
    QString text = position ? QString::fromStdString(runPositionText(*position)) : QString();
    if (work_.isRunning())
        text += "\nrunning: Esc or Pause stops it";
    else if (!reached_.empty())
        text += QString::fromStdString("\nstopped at " + reached_);
    bool pressed = history_.done() > 0;
    // Back ends at the oldest press kept: the counter and Back say why there.
    QString dropped;
    // With presses still in effect Back works and needs no excuse; the note shows only at the very
    // start of what is kept. The shift by 20 turns bytes into MB: 67108864 gives 64.
    if (!pressed && history_.dropped().count > 0)
        dropped = QString("the %1 earliest presses were dropped to keep the history within %2 MB")
                      .arg(history_.dropped().count)
                      .arg(history_.budget() >> 20);
    if (!dropped.isEmpty()) text += "\n" + dropped;
    int room = counter_->contentsRect().width();
    QStringList lines = text.split('\n');
    for (QString& line : lines)
        line = counter_->fontMetrics().elidedText(line, Qt::ElideRight, room);
    counter_->setText(lines.join('\n'));
    counter_->setToolTip(text);
    first_->setEnabled(pressed);
    back_->setEnabled(pressed);
    back_->setToolTip(dropped.isEmpty() ? commandTip(*back_) : commandTip(*back_) + ": " + dropped);
    // done counts the presses in effect, so with 7 of 10 records done three are left to go forward
    // over.
    forward_->setEnabled(history_.done() < history_.records().size());
    bool runnable = runButton(ws_, history_).has_value();
    // Stays enabled while something runs even if no press could be started, since the same action
    // is then Pause.
    play_->setEnabled(runnable || isRunning());
    for (QAction* action : {runToEnd_, runToCursor_}) action->setEnabled(runnable || isPlaying());
    showErrorMark();
}

// The mark stands while the latest press in effect is the one that failed with a box.
void RunControls::showErrorMark() {
    const std::deque<PressRecord>& records = history_.records();
    std::size_t done = history_.done();
    // done is tested first because done - 1 would wrap around at 0. lastFailure is read only after
    // a failed press, and an empty message means no box was shown for it.
    bool failed = done > 0 && records[done - 1].outcome == Outcome::Failed &&
                  !ws_.hidden.lastFailure->message.empty();
    if (failed)
        source_.gutter()->setErrorLine(source_.lineOf(ws_.hidden.lastFailure->token.start));
    else
        source_.gutter()->clearErrorLine();
}

// To the state the run began from; from there, to the one the run before it began from.
void RunControls::first() {
    pause();
    reached_.clear();
    std::optional<RunPosition> position = runPosition(history_);
    if (!position) return;
    emit changingWorkspace();
    // Press 0 is the start of a run: one step back lands in the run before, whose position is then
    // taken. With runs starting at records 12 and 40, First from 55 goes to 40, and from 40 over
    // 39 down to 12.
    if (position->press == 0) {
        if (!recording_.back()) return;
        position = runPosition(history_);
    }
    while (history_.done() > position->firstRecord) recording_.back();
    refreshWindow_();
}

void RunControls::back() {
    // Stopped first, so that a run going on by itself does not press again from the state moved
    // to.
    pause();
    reached_.clear();
    emit changingWorkspace();
    recording_.back();
    refreshWindow_();
}

void RunControls::forward() {
    pause();
    reached_.clear();
    emit changingWorkspace();
    recording_.forward();
    refreshWindow_();
}

void RunControls::playOrPause() {
    if (isRunning()) {
        pause();
        return;
    }
    playing_ = newRun();
    if (!playing_) return;
    reached_.clear();
    emit changingWorkspace();
    showRunning(true);
    timer_->start();
}

// Stops whatever goes on by itself: Play, a run in slices, QuadFile's compilation.
void RunControls::pause() {
    work_.stop();
    if (!isPlaying()) return;
    timer_->stop();
    playing_.reset();
    showRunning(false);
}

void RunControls::showRunning(bool running) {
    // One kind of run may report its end while the other still counts, so Play comes back only
    // when neither goes on.
    running = running || isRunning();
    play_->setText(running ? "Pause" : "Play");
    play_->setIcon(style()->standardIcon(running ? QStyle::SP_MediaPause : QStyle::SP_MediaPlay));
    stopRun_->setEnabled(running);
    refresh();
}

std::unique_ptr<RunLoop> RunControls::newRun(RunLoop::Goal goal) {
    std::optional<Button> button = runButton(ws_, history_);
    if (!button) return nullptr;
    return std::make_unique<RunLoop>(
        ws_, recording_, *button, breakpoints_,
        [this](int position) { return source_.lineOf(position); }, std::move(goal));
}

void RunControls::playStep() {
    timer_->stop();  // a box opened by the press runs the event loop; no tick may come in
    RunLoop* run = playing_.get();
    bool stopped = run->advance(1).has_value();
    if (run != playing_.get()) return;  // paused while a box was open
    if (stopped) {
        // stepped comes before pause, which destroys the run it reads.
        stepped(*run);
        pause();
        return;
    }
    // Restarted before the views catch up, so the time they take counts towards the interval
    // instead of lengthening it.
    timer_->start();
    stepped(*run);
}

void RunControls::runToEnd() { runInSlices({}); }

void RunControls::runToCursor() {
    // Taken once, so moving the cursor during the run does not move the goal.
    int cursor = source_.cursorPosition();
    runInSlices([cursor](const StepReport& step) { return readerReached(step, cursor); });
}

void RunControls::runInSlices(RunLoop::Goal goal) {
    pause();
    // Shared, because both the slice and the finishing callback hold the run; it lives until the
    // last of them is let go.
    std::shared_ptr<RunLoop> run = newRun(std::move(goal));
    if (!run) return;
    reached_.clear();
    emit changingWorkspace();
    work_.start({[run](long steps) { return run->advance(steps).has_value(); }, [] {},
                 [this, run] { stepped(*run); }});
}

void RunControls::stepped(const RunLoop& run) {
    reached_ = run.breakpoint();
    refreshWindow_();
}

void RunControls::toggleBreakpointAtCursor() {
    breakpoints_.toggleLine(source_.lineOf(source_.cursorPosition()));
}

// Numbers separated by blanks or commas; anything else is said, and the old list stays.
void RunControls::askQuadBreakpoints() {
    QStringList shown;
    for (int quad : breakpoints_.quads()) shown << QString::number(quad);
    bool ok = false;
    QString answer = QInputDialog::getText(
        window(), "Stop at Quads",
        "Stop when a quad of these numbers is emitted:", QLineEdit::Normal, shown.join(", "), &ok);
    if (!ok) return;
    std::set<int> quads;
    // Empty parts are skipped, so " 3,, 7 7" gives 3 and 7, the set merging the repeat. A blank
    // answer leaves the set empty and so removes every quad breakpoint.
    for (const QString& word : answer.split(QRegularExpression("[\\s,]+"), Qt::SkipEmptyParts)) {
        bool number = false;
        int quad = word.toInt(&number);
        // toInt also refuses a number too large for int. The list is put in place only after the
        // last word has passed, so a bad word changes nothing.
        if (!number || quad < 0) {
            ws_.boxes.showBox(
                "A quad number is a whole number from 0 up, not '" + word.toStdString() + "'.",
                BoxTitle, BoxIcon::Exclamation, BoxButtons::Ok);
            return;
        }
        quads.insert(quad);
    }
    breakpoints_.setQuads(std::move(quads));
}

void RunControls::clearBreakpoints() {
    breakpoints_.clear();
    reached_.clear();
    refresh();
}
