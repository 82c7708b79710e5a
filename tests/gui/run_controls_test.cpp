// The run strip on the real window: Back, Forward and First through the history, Run to End,
// Run to Cursor, Play and Pause, each kind of breakpoint, the error mark, and the read marker
// that a click into the source no longer moves. After each command the window holds what the
// same presses, undone ones left out, give without a window.

#include <QComboBox>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QToolButton>
#include <sstream>

#include "dump.h"
#include "gui_helpers.h"
#include "line_number_gutter.h"
#include "press.h"
#include "run_controls.h"
#include "run_recording.h"
#include "session.h"
#include "source_editor.h"
#include "source_file.h"
#include "source_reader.h"

namespace {

const std::string DemoPath = QUILLON_SOURCE_DIR "/examples/demo.qls";

// Turns a workspace into text, so that one string comparison covers whatever dumpWorkspace writes
// out and a mismatch can be printed.
std::string dumpOf(const Workspace& ws) {
    std::ostringstream out;
    dumpWorkspace(out, ws);
    return out.str();
}

// The demo pressed without a window: the workspace after these presses.
std::string headlessAfter(const std::string& text, Button button, int presses) {
    // A new session for each call, so the expected state owes nothing to the window or its
    // history. The loop doesn't ask whether the run has ended, so callers pass a count no greater
    // than pressesToEnd gives; 0 yields the untouched session.
    Session s(text);
    for (int i = 0; i < presses; ++i) press(s.ws, button);
    return dumpOf(s.ws);
}

int pressesToEnd(const std::string& text, Button button) {
    Session s(text);
    // The count starts at 1 because the loop condition presses first and only then asks whether
    // the run ended. If the third press ends the run, two passes raise the count to 3 and the last
    // press leaves it there. Text whose run never ends would loop forever.
    int presses = 1;
    while (press(s.ws, button), !runEnded(s.ws, button)) ++presses;
    return presses;
}

}  // namespace

// Each test drives a window of its own by clicks and keys, then compares dumpOf(ws()) with
// headlessAfter for the number of presses that should be in effect. The two agree only while demo_
// and the editor hold the same text, so a test that compares dumps after changing one must change
// the other.
class RunControlsTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void backForwardAndFirstMoveThroughTheRun();
    void runToEndShowsItsBoxOnceAndGoesForwardAfterBack();
    void runToCursorStopsWhereTheReaderReachesTheCursor();
    void playPressesOnATimerUntilPausedOrEnded();
    void breakpointsStopARun_data();
    void breakpointsStopARun();
    void clickIntoTheSourceLeavesAParseAlone();
    void errorMarkGoesWithBackAndComesWithForward();
    void anEditEndsTheHistory();
    void theHistoryKeepsWithinItsBudget();
    void theWindowsBudgetHoldsTheLargestProgram();

private:
    void click(const char* action);
    void pressButton(Button button, int times = 1);
    QString counter() const;
    const Workspace& ws() const { return recorded_->window.workspace(); }
    int readLine() const;

    // Held by pointer so that init can build a fresh window for each test and each data row.
    std::unique_ptr<RecordedWindow> recorded_;
    std::string demo_;
};

void RunControlsTest::init() {
    SourceFileText demo = readSourceFile(DemoPath);
    // A failed check in init makes QtTest skip the test itself, so no test runs on an empty
    // source.
    QVERIFY(demo.ok);
    demo_ = demo.text;
    recorded_ = std::make_unique<RecordedWindow>();
    // The editor gets the same string the headless sessions use; the dumps are comparable only
    // because of that.
    recorded_->window.sourceEditor()->setLatin1Text(demo_);
    recorded_->window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&recorded_->window));
}

void RunControlsTest::cleanup() { recorded_.reset(); }

void RunControlsTest::click(const char* action) {
    RunControls* controls = recorded_->window.runControls();
    // The action is found by its object name and then mapped to its button on the strip, so the
    // test takes the user's path through a mouse click and doesn't trigger the action directly.
    QWidget* button = controls->widgetForAction(controls->findChild<QAction*>(action));
    // On failure QVERIFY returns from this helper alone; the calling test notes the failure but
    // normally carries on.
    QVERIFY(button);
    QTest::mouseClick(button, Qt::LeftButton);
    // Waiting here lets callers check the window on their next line. Tests that send a key such as
    // F5 bypass this helper and have to wait themselves.
    waitForWork(recorded_->window);
}

void RunControlsTest::pressButton(Button button, int times) {
    for (int i = 0; i < times; ++i) clickButton(recorded_->window, button);
}

QString RunControlsTest::counter() const {
    return control<QLabel>(recorded_->window, "stepCounter")->text();
}

int RunControlsTest::readLine() const {
    // Lines count from 1 here: the tests expect 1 at the start of the text and 7 for block number
    // 6.
    return recorded_->window.sourceEditor()->lineOf(nextReadPosition(ws()));
}

void RunControlsTest::backForwardAndFirstMoveThroughTheRun() {
    std::string start = dumpOf(ws());
    pressButton(Button::Parse, 6);
    QCOMPARE(counter(), QString("Parse: press 6"));
    // Six presses less two leave four; Forward then makes five, and First goes back to zero.
    click("stepBack");
    click("stepBack");
    QCOMPARE(dumpOf(ws()), headlessAfter(demo_, Button::Parse, 4));
    QCOMPARE(counter(), QString("Parse: press 4"));
    PaneList* stack = paneView(recorded_->window, 150);
    QCOMPARE(rowsOf(*stack), paneLines(ws().parseStack));  // the view caught up
    click("stepForward");
    QCOMPARE(dumpOf(ws()), headlessAfter(demo_, Button::Parse, 5));
    click("stepFirst");
    QCOMPARE(dumpOf(ws()), start);
    QCOMPARE(counter(), QString("Parse: press 0"));
    // At press 0 there is nothing left to take back, so the action must be disabled.
    QVERIFY(!recorded_->window.runControls()->findChild<QAction*>("stepBack")->isEnabled());
    // The key goes to the window and not to a button, which tests the shortcut. It also shows that
    // First keeps the undone presses: one Forward from 0 gives the state after press 1.
    QTest::keyClick(&recorded_->window, Qt::Key_Right, Qt::AltModifier);
    QCOMPARE(dumpOf(ws()), headlessAfter(demo_, Button::Parse, 1));
    QVERIFY(recorded_->boxes.shown.empty());
}

void RunControlsTest::runToEndShowsItsBoxOnceAndGoesForwardAfterBack() {
    int total = pressesToEnd(demo_, Button::Parse);
    // One ordinary press chooses Parse as the run; F5 then carries that run on to its end.
    pressButton(Button::Parse);
    QTest::keyClick(&recorded_->window, Qt::Key_F5);
    waitForWork(recorded_->window);
    QCOMPARE(recorded_->boxes.shown.size(), std::size_t{1});
    QCOMPARE(recorded_->boxes.shown[0].text, std::string("Parse Successful"));
    QCOMPARE(dumpOf(ws()), headlessAfter(demo_, Button::Parse, total));
    // A single arg call fills both %1 places. The "of" part appears once the end has been reached
    // and stays after Back, so three steps back from 40 would read "press 37 of 40".
    QCOMPARE(counter(), QString("Parse: press %1 of %1").arg(total));
    for (int i = 0; i < 3; ++i) click("stepBack");
    QCOMPARE(counter(), QString("Parse: press %1 of %2").arg(total - 3).arg(total));
    click("stepToEnd");
    QCOMPARE(recorded_->boxes.shown.size(), std::size_t{1});  // Forward shows no box
    QCOMPARE(dumpOf(ws()), headlessAfter(demo_, Button::Parse, total));
}

// The user's cursor at the start of line 7; the reader stops on or just past it.
void RunControlsTest::runToCursorStopsWhereTheReaderReachesTheCursor() {
    QPlainTextEdit* editor = recorded_->window.sourceEditor()->editor();
    QTextCursor lineSeven(editor->document()->findBlockByNumber(6));
    QTest::mouseClick(editor->viewport(), Qt::LeftButton, {},
                      editor->cursorRect(lineSeven).center());
    int cursor = recorded_->window.sourceEditor()->cursorPosition();
    QCOMPARE(recorded_->window.sourceEditor()->lineOf(cursor), 7);
    pressButton(Button::Compile);
    QCOMPARE(readLine(), 1);
    click("stepToCursor");
    // Together with the check after Back, this pins the stop to the first press that reaches the
    // cursor: the state is at or past it now, and one press earlier was still before it.
    QVERIFY(nextReadPosition(ws()) >= cursor);
    // Still compiling, so the cursor stopped the run and not its end.
    QVERIFY(ws().stepMode == StepMode::Compiling);
    click("stepBack");
    QVERIFY(nextReadPosition(ws()) < cursor);
}

void RunControlsTest::playPressesOnATimerUntilPausedOrEnded() {
    // A short program keeps the timed run to its end brief. demo_ changes along with the editor
    // because the expected dumps are made from it.
    demo_ = "program p; var x : integer; begin x := 1; end.";
    recorded_->window.sourceEditor()->setLatin1Text(demo_);
    RunControls* controls = recorded_->window.runControls();
    auto* speed = control<QComboBox>(recorded_->window, "stepSpeed");
    speed->setCurrentIndex(speed->count() - 1);  // the fastest
    pressButton(Button::Parse);
    click("stepPlay");
    QVERIFY(controls->isPlaying());
    QTRY_VERIFY(recorded_->window.recording().history().done() >= 5);
    click("stepPlay");  // now Pause
    QVERIFY(!controls->isPlaying());
    std::size_t paused = recorded_->window.recording().history().done();
    // A timer still running could add presses during this wait, and the count below would then
    // differ.
    QTest::qWait(60);
    QCOMPARE(recorded_->window.recording().history().done(), paused);
    QCOMPARE(dumpOf(ws()), headlessAfter(demo_, Button::Parse, static_cast<int>(paused)));
    click("stepPlay");
    // The run to the end gets 20 seconds, more than the default of QTRY_VERIFY, since its length
    // depends on timer ticks.
    QTRY_VERIFY_WITH_TIMEOUT(!controls->isPlaying(), 20000);
    QCOMPARE(recorded_->boxes.shown.size(), std::size_t{1});
    QCOMPARE(dumpOf(ws()), headlessAfter(demo_, Button::Parse, pressesToEnd(demo_, Button::Parse)));
}

void RunControlsTest::breakpointsStopARun_data() {
    // "kind" selects how the breakpoint is set, and "reached" is the text the counter must end
    // with after "stopped at ". QtTest calls init and cleanup around each row, so no breakpoint
    // carries over to the next.
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("reached");
    QTest::newRow("line") << "line"
                          << "line 6";
    QTest::newRow("production") << "production"
                                << "production 23";
    QTest::newRow("action") << "action"
                            << "{asgn}";
    QTest::newRow("quad") << "quad"
                          << "quad 3";
}

// Each kind set as a student sets it; Run to End then stops at the first press reaching it.
void RunControlsTest::breakpointsStopARun() {
    QFETCH(QString, kind);
    QFETCH(QString, reached);
    RunControls* controls = recorded_->window.runControls();
    // Taken before the counter shows its longer text, to be compared once the run has stopped.
    QSize window = recorded_->window.size();
    if (kind == "line") {
        LineNumberGutter* gutter = recorded_->window.sourceEditor()->gutter();
        QTest::mouseClick(gutter, Qt::LeftButton, {}, gutter->lineRect(6).center());
        QCOMPARE(controls->breakpoints().lines(), std::set<int>{6});
    } else if (kind == "production") {
        controls->findChild<QAction*>("production23")->trigger();
    } else if (kind == "action") {
        controls->findChild<QAction*>("action{asgn}")->trigger();
    } else {
        // Arranged before the trigger, because a modal dialog holds up the code that opened it
        // until it is closed.
        whenModalOpens<QInputDialog>([](QInputDialog& dialog) {
            dialog.findChild<QLineEdit*>()->setText("3");
            dialog.accept();
        });
        controls->findChild<QAction*>("stepQuadBreakpoints")->trigger();
        QCOMPARE(controls->breakpoints().quads(), std::set<int>{3});
    }
    pressButton(Button::Compile);
    click("stepToEnd");
    // No box has appeared, so the run was stopped before it could finish or fail.
    QVERIFY(recorded_->boxes.shown.empty());
    QVERIFY2(counter().endsWith("stopped at " + reached), qPrintable(counter()));
    if (kind == "line") QCOMPARE(readLine(), 6);
    if (kind == "production")
        QCOMPARE(QString::fromStdString(topText(ws().parseStack)), QString("{pushaddr}"));
    if (kind == "action") QCOMPARE(ws().quads.lineCount(), 1);
    // Quads are numbered from 0, so once quad 3 exists the list holds four lines, 0 to 3.
    if (kind == "quad") QCOMPARE(ws().quads.lineCount(), 4);
    // Lets pending layout requests take effect first; otherwise the size could be compared before
    // a wider label had its say.
    QCoreApplication::processEvents();
    QCOMPARE(recorded_->window.size(), window);  // the counter's text never widens the window
    click("stepToEnd");                          // on to the next stop, or the end
    QVERIFY(recorded_->window.recording().history().done() > 2);
}

// A teacher points into the text mid-run: the reader goes on where it was.
void RunControlsTest::clickIntoTheSourceLeavesAParseAlone() {
    pressButton(Button::Parse, 20);
    int marker = recorded_->window.sourceEditor()->readMarker();
    QPlainTextEdit* editor = recorded_->window.sourceEditor()->editor();
    QTextCursor lineTen(editor->document()->findBlockByNumber(9));
    QTest::mouseClick(editor->viewport(), Qt::LeftButton, {}, editor->cursorRect(lineTen).center());
    // An explicit refresh gives the marker a chance to move before it is compared.
    recorded_->window.refresh();
    QCOMPARE(recorded_->window.sourceEditor()->readMarker(), marker);
    int total = pressesToEnd(demo_, Button::Parse);
    // The 20 presses already made count towards the total. Had the click moved the reader, the run
    // would not end on exactly this press with the same dump.
    pressButton(Button::Parse, total - 20);
    QCOMPARE(recorded_->boxes.shown.size(), std::size_t{1});
    QCOMPARE(recorded_->boxes.shown[0].text, std::string("Parse Successful"));
    QCOMPARE(dumpOf(ws()), headlessAfter(demo_, Button::Parse, total));
}

void RunControlsTest::errorMarkGoesWithBackAndComesWithForward() {
    recorded_->window.sourceEditor()->setLatin1Text("program p;\r\nbegin\r\ny := 1;\r\nend.");
    LineNumberGutter* gutter = recorded_->window.sourceEditor()->gutter();
    pressButton(Button::Compile);
    click("stepToEnd");
    QCOMPARE(recorded_->boxes.shown.back().text, std::string("Unknown identifier"));
    SourceEditor* source = recorded_->window.sourceEditor();
    QCOMPARE(gutter->errorLine(), 3);
    QCOMPARE(source->errorMarks().size(), 1);  // the token's underline
    click("stepBack");
    QCOMPARE(gutter->errorLine(), 0);
    QCOMPARE(source->errorMarks().size(), 0);
    QVERIFY(ws().parseStack.lineCount() > 0);  // the state before the failing press
    click("stepForward");
    QCOMPARE(gutter->errorLine(), 3);
    QCOMPARE(source->errorMarks().size(), 1);
    // Forward brings the mark back but not the message, so the count stays at the one box from the
    // first failure.
    QCOMPARE(recorded_->boxes.shown.size(), std::size_t{1});
}

void RunControlsTest::anEditEndsTheHistory() {
    pressButton(Button::Parse, 3);
    QAction* back = recorded_->window.runControls()->findChild<QAction*>("stepBack");
    QVERIFY(back->isEnabled());
    QPlainTextEdit* editor = recorded_->window.sourceEditor()->editor();
    editor->setFocus();
    // A single space is enough: the recorded presses belong to the text before the edit, so the
    // records, the counter and Back all have to go.
    QTest::keyClick(editor, Qt::Key_Space);
    QVERIFY(!back->isEnabled());
    QVERIFY(counter().isEmpty());
    QVERIFY(recorded_->window.recording().history().records().empty());
}

// Compile and Run to End again and again without an edit: the history stays within its
// budget, and Back ends at the oldest press kept, the counter and Back saying why.
void RunControlsTest::theHistoryKeepsWithinItsBudget() {
    RunRecording& recording = recorded_->window.recording();
    const History& history = recording.history();
    QCOMPARE(history.budget(), WindowHistoryBytes);
    const std::size_t total = static_cast<std::size_t>(pressesToEnd(demo_, Button::Compile));
    pressButton(Button::Compile);
    QTest::keyClick(&recorded_->window, Qt::Key_F5);
    waitForWork(recorded_->window);
    // Measured after exactly one compilation, so the limit scales with the demo: 1000 bytes of
    // records give a budget of 3500. The half makes it likely that the oldest press kept lies
    // inside a compilation and not at its start.
    const std::size_t budget = history.recordBytes() * 7 / 2;  // three and a half compilations
    recording.setBudget(budget);
    constexpr std::size_t Rounds = 100;
    // Starts at 1 because the compilation measured above is the first round, which makes 100 in
    // all.
    for (std::size_t round = 1; round < Rounds; ++round) {
        pressButton(Button::Compile);
        QTest::keyClick(&recorded_->window, Qt::Key_F5);
        waitForWork(recorded_->window);
        QVERIFY(history.recordBytes() <= budget);
    }
    QCOMPARE(recorded_->boxes.shown.size(), Rounds);
    const std::size_t dropped = history.dropped().count;
    QVERIFY(dropped > total);
    // Each press is either dropped or still counted as done, so none is lost or counted twice:
    // with 40 presses to a compilation the sum is 4000.
    QCOMPARE(dropped + history.done(), Rounds * total);
    QString of = QString(" of %1").arg(total);
    QCOMPARE(counter(), QString("Compile: press %1").arg(total) + of);

    QAction* back = recorded_->window.runControls()->findChild<QAction*>("stepBack");
    // One First need not reach the oldest press kept, as the history spans several compilations.
    // The cap of 100 turns a Back that never becomes disabled into a failed check instead of an
    // endless loop.
    for (int firsts = 0; back->isEnabled() && firsts < 100; ++firsts) click("stepFirst");
    QVERIFY(!back->isEnabled());
    // The oldest state kept, as a press number within its own compilation. With 40 presses each
    // and 3860 dropped, 96 whole compilations are gone and 20 presses of the next, so the counter
    // stands at press 20. A remainder of 0 means a compilation's very start, which carries no
    // "kept from" note.
    std::size_t keptFrom = dropped % total;
    QString at = keptFrom == 0
                     ? "Compile: press 0" + of
                     : QString("Compile: press %1%2 (kept from press %1)").arg(keptFrom).arg(of);
    // The shift by 20 gives whole units of 1,048,576 bytes, rounded down: 3,500,000 bytes read as
    // 3 MB, and anything below one unit as 0.
    QString why = QString("the %1 earliest presses were dropped to keep the history within %2 MB")
                      .arg(dropped)
                      .arg(budget >> 20);
    auto* counterLabel = control<QLabel>(recorded_->window, "stepCounter");
    QCOMPARE(counterLabel->toolTip(), at + "\n" + why);
    QVERIFY(back->toolTip().endsWith(": " + why));
    // Dropping the early records must not alter the state they led to: it still equals that many
    // presses in a fresh session.
    if (keptFrom > 0)
        QCOMPARE(dumpOf(ws()), headlessAfter(demo_, Button::Compile, static_cast<int>(keptFrom)));
    // One press past the oldest state there is something to take back again, so Back is enabled
    // and its tooltip no longer gives the reason.
    click("stepForward");
    QVERIFY(back->isEnabled());
    QVERIFY(!back->toolTip().contains("dropped"));
}

// The window's own budget over compilations of the largest program, each some megabytes.
void RunControlsTest::theWindowsBudgetHoldsTheLargestProgram() {
    SourceFileText largest = readSourceFile(QUILLON_SOURCE_DIR "/examples/large_4999.qls");
    QVERIFY(largest.ok);
    recorded_->window.sourceEditor()->setLatin1Text(largest.text);
    RunRecording& recording = recorded_->window.recording();
    const History& history = recording.history();
    for (int round = 0; round < 30; ++round) {  // some three times what the budget holds
        pressButton(Button::Compile);
        QTest::keyClick(&recorded_->window, Qt::Key_F5);
        waitForWork(recorded_->window);
        // Checked after each round and not just at the end, so that a history which outgrows its
        // budget for a while is caught too.
        QVERIFY(history.recordBytes() <= WindowHistoryBytes);
    }
    // Without a drop the limit would never have been put to the test, and the checks in the loop
    // would prove little.
    QVERIFY(history.dropped().count > 0);
}

QTEST_MAIN(RunControlsTest)
#include "run_controls_test.moc"
