// Runs that would never end, and runs that are long, in the real window: QuadFile and Run to
// End on a source whose string or comment goes round the end of the text stop with their box
// and leave the run as it stood; a long run goes on in slices, between which the window takes
// its events, and Esc stops it where it stands.

#include <QAction>
#include <QFileDialog>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <sstream>

#include "dump.h"
#include "gui_helpers.h"
#include "run_controls.h"
#include "run_recording.h"
#include "source_file.h"

namespace {

constexpr const char* StringRound = "program p; begin writeln('{'}) ; writeln ('";
constexpr const char* CommentRound = "} {";

std::string dumpOf(const Workspace& ws) {
    std::ostringstream out;
    dumpWorkspace(out, ws);
    return out.str();
}

}  // namespace

class EndlessRunTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup() { recorded_.reset(); }
    void endlessRunsStopWithTheirBoxAndStayAsTheyStood_data();
    void endlessRunsStopWithTheirBoxAndStayAsTheyStood();
    void aLongRunTakesEventsBetweenItsSlicesAndEscStopsIt();
    void everyOtherCommandStopsALongRunFirst_data();
    void everyOtherCommandStopsALongRunFirst();

private:
    void runToEnd() { control<QAction>(recorded_->window, "stepToEnd")->trigger(); }
    std::unique_ptr<RecordedWindow> recorded_;
};

void EndlessRunTest::init() {
    recorded_ = std::make_unique<RecordedWindow>();
    recorded_->window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&recorded_->window));
}

void EndlessRunTest::endlessRunsStopWithTheirBoxAndStayAsTheyStood_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("button");  // pressed once first, then Run to End; QuadFile alone
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("goingRound");
    QTest::newRow("QuadFile, a string")
        << StringRound << int(Button::QuadFile) << "The compilation would never end"
        << "The string that begins at line 1, column 43 goes round the end of the text";
    QTest::newRow("Run to End of Compile, a string")
        << StringRound << int(Button::Compile) << "The compilation would never end"
        << "The string that begins at line 1, column 43";
    QTest::newRow("Run to End of Scan, a comment")
        << CommentRound << int(Button::Scan) << "The scan would never end"
        << "The comment that begins at line 1, column 3 goes round the end of the text";
}

void EndlessRunTest::endlessRunsStopWithTheirBoxAndStayAsTheyStood() {
    QFETCH(QString, text);
    QFETCH(int, button);
    QFETCH(QString, box);
    QFETCH(QString, goingRound);
    MainWindow& window = recorded_->window;
    window.sourceEditor()->setLatin1Text(text.toStdString());
    clickButton(window, Button(button));
    if (Button(button) != Button::QuadFile) {
        runToEnd();
        waitForWork(window);
    }
    QCOMPARE(recorded_->boxes.shown.size(), std::size_t{1});
    QCOMPARE(QString::fromStdString(recorded_->boxes.shown[0].text), box);
    QVERIFY2(QString::fromStdString(recorded_->boxes.shown[0].detail).contains(goingRound),
             recorded_->boxes.shown[0].detail.c_str());
    const Workspace& ws = window.workspace();
    QVERIFY(ws.stepMode != StepMode::Idle);  // the run is under way, its panes as they stood
    QVERIFY(ws.characters.lineCount() > 0);
    std::string stopped = dumpOf(ws);
    RunRecording& recording = window.recording();
    const History& history = recording.history();
    QVERIFY(history.done() > 0);
    QVERIFY(recording.back());
    QVERIFY(recording.forward());
    QCOMPARE(dumpOf(ws), stopped);
    // One more press by hand goes on from there.
    Button next = Button(button) == Button::QuadFile ? Button::Compile : Button(button);
    std::size_t made = history.done();
    clickButton(window, next);
    QCOMPARE(history.done(), made + 1);
    QCOMPARE(history.records().back().outcome, Outcome::Continued);
}

// The largest program with every view open, a few presses a slice: a timer posted while the run
// goes on fires between two of its slices, long before the last; Esc then stops the run, and
// Run to End from there ends as the whole run does without a window.
void EndlessRunTest::aLongRunTakesEventsBetweenItsSlicesAndEscStopsIt() {
    MainWindow& window = recorded_->window;
    SourceFileText large = readSourceFile(QUILLON_SOURCE_DIR "/examples/large_4999.qls");
    QVERIFY(large.ok);
    window.sourceEditor()->setLatin1Text(large.text);
    window.showTree();
    window.showGrammarWindow();
    window.showScannerWindow();
    window.showRunWindow();
    window.activateWindow();
    SlicedWork& work = window.slicedWork();
    work.setStepsPerSlice(4);
    clickButton(window, Button::Compile);
    runToEnd();
    QVERIFY(work.isRunning());
    long firedAt = -1;
    QTimer::singleShot(0, &window, [&] { firedAt = work.slicesMade(); });
    QVERIFY(QTest::qWaitFor([&] { return firedAt >= 0; }, 10000));
    QVERIFY2(firedAt <= 3, qPrintable(QString("after %1 slices").arg(firedAt)));
    QVERIFY(work.isRunning());
    QVERIFY(window.runControls()->findChild<QAction*>("stepPlay")->text() == "Pause");
    control<QAction>(window, "menuZoomIn")->trigger();  // the menus work meanwhile
    QVERIFY(work.isRunning());
    QVERIFY(window.grab().save(picturePath("window_running.png")));
    QTest::keyClick(&window, Qt::Key_Escape);
    QVERIFY(!work.isRunning());
    const Workspace& ws = window.workspace();
    QCOMPARE(ws.stepMode, StepMode::Compiling);
    QVERIFY(recorded_->boxes.shown.empty());
    work.setStepsPerSlice(0);
    runToEnd();
    waitForWork(window);
    QCOMPARE(recorded_->boxes.shown.size(), std::size_t{1});
    QCOMPARE(recorded_->boxes.shown[0].text, std::string("Compile Successful"));
    Session headless(large.text);
    while (press(headless.ws, Button::Compile) != Outcome::Succeeded) {}
    QCOMPARE(dumpOf(ws), dumpOf(headless.ws));
}

void EndlessRunTest::everyOtherCommandStopsALongRunFirst_data() {
    QTest::addColumn<QString>("command");
    for (const char* command : {"Parse", "edit", "Back", "New", "Save As"})
        QTest::newRow(command) << command;
}

// Each command stops the run where it stands, as Pause does, then acts on that state.
void EndlessRunTest::everyOtherCommandStopsALongRunFirst() {
    QFETCH(QString, command);
    MainWindow& window = recorded_->window;
    SourceFileText demo = readSourceFile(QUILLON_SOURCE_DIR "/examples/demo.qls");
    QVERIFY(demo.ok);
    window.sourceEditor()->setLatin1Text(demo.text);
    SlicedWork& work = window.slicedWork();
    work.setStepsPerSlice(2);
    clickButton(window, Button::Compile);
    runToEnd();
    QVERIFY(work.isRunning());
    const Workspace& ws = window.workspace();
    RunRecording& recording = window.recording();
    const History& history = recording.history();
    std::size_t made = history.done();
    QTemporaryDir dir;
    if (command == "Parse") {
        QTest::mouseClick(control<QPushButton>(window, "button200"), Qt::LeftButton);
        QVERIFY(!work.isRunning());
        QCOMPARE(ws.stepMode, StepMode::Parsing);
        QCOMPARE(history.done(), made + 1);
    } else if (command == "edit") {
        QTest::keyClick(window.sourceEditor()->editor(), Qt::Key_End, Qt::ControlModifier);
        QTest::keyClicks(window.sourceEditor()->editor(), " ");
        QVERIFY(!work.isRunning());
        QCOMPARE(history.done(), std::size_t{0});  // an edit forgets the presses
    } else if (command == "Back") {
        control<QAction>(window, "stepBack")->trigger();
        QVERIFY(!work.isRunning());
        QCOMPARE(history.done(), made - 1);
    } else if (command == "New") {
        recorded_->boxes.answers.push_back(BoxAnswer::No);  // leave the text unsaved
        control<QAction>(window, "menu101")->trigger();
        QVERIFY(!work.isRunning());
        QCOMPARE(ws.stepMode, StepMode::Idle);
        QCOMPARE(ws.parseStack.lineCount(), 0);
    } else {
        QString path = dir.filePath("saved.qls");
        whenModalOpens<QFileDialog>([path](QFileDialog& dialog) {
            auto* name = dialog.findChild<QLineEdit*>("fileNameEdit");
            name->setText(path);
            QTest::keyClick(name, Qt::Key_Return);
        });
        control<QAction>(window, "menu104")->trigger();
        QVERIFY(!work.isRunning());
        QVERIFY(QFile::exists(path));
    }
    QCOMPARE(work.slicesMade() < 50, true);  // stopped, not run to its end meanwhile
}

QTEST_MAIN(EndlessRunTest)
#include "endless_run_test.moc"
