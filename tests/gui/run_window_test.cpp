// The Run window through real clicks and keys: the worked example run with typed input,
// stepping with its marks in the Quads pane, the editor and the memory, Back, run-time
// errors, an endless loop that never freezes the window, and the ways a run is stopped.

#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QTemporaryDir>

#include "gui_helpers.h"
#include "memory_view.h"
#include "run_window.h"
#include "session.h"
#include "source_editor.h"
#include "source_file.h"
#include "tree_view.h"
#include "tree_window.h"

namespace {

// QUILLON_SOURCE_DIR has to be a string literal: it is joined to the rest of the path at compile
// time.
const std::string DemoPath = QUILLON_SOURCE_DIR "/examples/demo.qls";

constexpr const char* DividesByZero =
    "program z;\r\nvar a, b : integer;\r\nbegin\r\nb := 0;\r\na := 7 / b;\r\nend.";
// 25,000 times 25 times four lines of 40 characters: 102,500,000 characters in 5 million quads.
constexpr const char* Writes100MB =
    "program big;\r\nvar i, j : integer;\r\nbegin\r\nwhile i < 25000 do\r\nj := 0;\r\n"
    "while j < 25 do\r\n"
    "writeln('0123456789012345678901234567890123456789');\r\n"
    "writeln('1123456789012345678901234567890123456789');\r\n"
    "writeln('2123456789012345678901234567890123456789');\r\n"
    "writeln('3123456789012345678901234567890123456789');\r\n"
    "j := j + 1;\r\nenddo;\r\ni := i + 1;\r\nenddo;\r\nend.";
// Nothing sets i before the loop, so the loop is entered only because a cell starts at 0; the body
// then stores 0 again and the condition stays true.
constexpr const char* LoopsForever =
    "program forever;\r\nvar i : integer;\r\nbegin\r\nwhile i = 0 do\r\ni := 0;\r\nenddo;\r\nend.";

}  // namespace

// Drives a fresh main window and its Run window for each test: load puts a program in the editor,
// click presses a button, type answers a readln, and the results are read back from the labels,
// the panes and the recorded boxes. The first Run or Step after a load compiles and leaves one
// box, so a run-time error shows up as the second. A run advances in slices of the event loop, so
// what Run leads to is mostly polled with the QTRY macros, while the effect of a single step is
// compared at once.
class RunWindowTest : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls init and cleanup around each test function, and around each row of the
    // data-driven ones, so no run, box or text carries over.
    void init();
    void cleanup();
    void demoRunsOnTypedInput_data();
    void demoRunsOnTypedInput();
    void steppingMarksTheQuadTheTokenAndTheCell();
    void saysTheQuadAndTheCellsInWords();
    void divisionByZeroStopsWithABoxAtItsPlace();
    void endlessLoopKeepsTheWindowAliveUntilStopOrTheLimit();
    void stopDuringReadln();
    void aPressOrAnEditStopsTheRun();
    void midRunIsPictured();
    void outputKeptIsBoundedAndBackSaysWhereItEnds();
    void newAndOpenLeaveNothingOfThePreviousFile_data();
    void newAndOpenLeaveNothingOfThePreviousFile();

private:
    void load(const std::string& text);
    void click(const char* name);
    bool type(const QString& line);  // into the input line, once it takes input
    QString console() const { return control<QPlainTextEdit>(*run_, "runConsole")->toPlainText(); }
    QString steps() const { return control<QLabel>(*run_, "runSteps")->text(); }
    QString state() const { return control<QLabel>(*run_, "runState")->text(); }
    QLineEdit* input() const { return control<QLineEdit>(*run_, "runInput"); }
    MemoryView* memory() const { return control<MemoryView>(*run_, "runMemory"); }
    // In this view a marked row of -1 means that no quad is marked.
    PaneList* quadsView() const { return paneView(recorded_->window, 160); }
    QList<QTextEdit::ExtraSelection> editorMarks() const {
        return recorded_->window.sourceEditor()->runMarks();
    }
    std::vector<std::string> boxTexts() const;

    std::unique_ptr<RecordedWindow> recorded_;
    // Not owned here. init looks it up again for each test, so it must not be used once cleanup
    // has run.
    QWidget* run_ = nullptr;
};

void RunWindowTest::init() {
    recorded_ = std::make_unique<RecordedWindow>();
    recorded_->window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&recorded_->window));
    // The Run window is opened through its menu action before it is looked up. A failed check in
    // init makes Qt Test skip the test function, so the tests use run_ without testing it for
    // null.
    control<QAction>(recorded_->window, "menu108")->trigger();
    run_ = control<QWidget>(recorded_->window, "RunWindow");
    QVERIFY(run_ && run_->isVisible());
    QVERIFY(QTest::qWaitForWindowExposed(run_));
}

void RunWindowTest::cleanup() { recorded_.reset(); }

void RunWindowTest::load(const std::string& text) {
    recorded_->window.sourceEditor()->setLatin1Text(text);
}

void RunWindowTest::click(const char* name) {
    QTest::mouseClick(control<QPushButton>(*run_, name), Qt::LeftButton);
    // This waits for the compilation, not for the program: after a click on Run the state may
    // still be "Running", and the callers must poll for the end or for a readln.
    waitForWork(recorded_->window);  // its compilation, when long
}

bool RunWindowTest::type(const QString& line) {
    // Run reaches its readln some slices after the click, so the line may still be disabled here.
    // A timeout comes back as false for the caller's QVERIFY to report.
    if (!QTest::qWaitFor([this] { return input()->isEnabled(); }, 5000)) return false;
    // The keys go in at the cursor and nothing is cleared first, so the window has to make room
    // after each Return. Otherwise "40000" after "one" would be read as "one40000" and refused for
    // the wrong reason.
    QTest::keyClicks(input(), line);
    QTest::keyClick(input(), Qt::Key_Return);
    return true;
}

std::vector<std::string> RunWindowTest::boxTexts() const {
    std::vector<std::string> texts;
    for (const ShownBox& box : recorded_->boxes.shown) texts.push_back(box.text);
    return texts;
}

void RunWindowTest::demoRunsOnTypedInput_data() {
    QTest::addColumn<QStringList>("inputs");
    QTest::addColumn<QString>("output");
    // Each line read is echoed; the refused ones are not.
    QTest::newRow("a sum above 10") << QStringList{"1", "2", "3"} << "1\n2\n3\nbig";
    // The sum is not the plain total of the inputs: 1, 1, 1 gives 6, and 1, 2, 3 already passes
    // 10. The console is compared whole, so the line break after 6 and its absence after "big"
    // both count.
    QTest::newRow("a sum of 6") << QStringList{"1", "1", "1"} << "1\n1\n1\n6\n";
}

void RunWindowTest::demoRunsOnTypedInput() {
    QFETCH(QStringList, inputs);
    QFETCH(QString, output);
    SourceFileText demo = readSourceFile(DemoPath);
    QVERIFY(demo.ok);
    load(demo.text);
    click("runRun");
    QCOMPARE(boxTexts(), std::vector<std::string>{"Compile Successful"});
    // Copied while the program waits at its first readln, to be compared with the pane after the
    // run.
    QStringList compiled = paneLines(recorded_->window.workspace().quads);
    QVERIFY(type("one"));
    QTRY_VERIFY(control<QLabel>(*run_, "runPrompt")->text().contains("'one' is not an integer"));
    // A well-formed integer, so it passes the check that refused "one" and reaches the range
    // check.
    QVERIFY(type("40000"));
    QTRY_VERIFY(control<QLabel>(*run_, "runPrompt")->text().contains("40000 is outside"));
    // A refused line leaves the same readln waiting, so the row's first input still goes to the
    // first readln.
    QVERIFY(input()->isEnabled());
    for (const QString& line : inputs) QVERIFY(type(line));
    QTRY_VERIFY(state().startsWith("The program has ended"));
    QCOMPARE(console(), output);
    QVERIFY(!input()->isEnabled());
    // Still only the compilation's box: neither the refused lines nor the normal end of the
    // program opens one.
    QCOMPARE(boxTexts().size(), 1u);
    QCOMPARE(paneLines(recorded_->window.workspace().quads),
             compiled);  // the run wrote nothing there
    QCOMPARE(quadsView()->markedRow(), -1);
}

// The demo begins "0: := 6 0 2", "1: := 6 0 1", "2: >= 2 0 11", "3: readln 2 3 2".
void RunWindowTest::steppingMarksTheQuadTheTokenAndTheCell() {
    SourceFileText demo = readSourceFile(DemoPath);
    QVERIFY(demo.ok);
    load(demo.text);
    const Workspace& ws = recorded_->window.workspace();
    click("runStep");
    // Taken after the first step and compared after each one: the run's mark must move without
    // touching the row the user has selected.
    int selected = quadsView()->selectedRow();
    struct After {
        int marked;
        int changed;
    };
    // Each entry pairs the quad to run next with the cell the last step wrote. Quad 0 writes cell
    // 2 and leaves quad 1 next; quad 1 writes cell 1; quad 2 only compares, so no cell changes
    // (-1), and as it does not jump to 11, quad 3 is next.
    const After expected[] = {{1, 2}, {2, 1}, {3, -1}};
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        // The first step was already taken above, to read the selection.
        if (i > 0) click("runStep");
        QCOMPARE(this->steps(), QString("Steps: %1").arg(i + 1));
        QCOMPARE(quadsView()->markedRow(), expected[i].marked);
        QCOMPARE(quadsView()->selectedRow(), selected);
        QCOMPARE(memory()->changedRow(), expected[i].changed);
        LineColumn at = lineColumnOf(
            demo.text, ws.sideLists.quadPositions[static_cast<std::size_t>(expected[i].marked)]);
        QList<QTextEdit::ExtraSelection> marks = editorMarks();
        QVERIFY(!marks.isEmpty());
        QTextCursor word(marks.last().cursor.document());
        // A cursor with a selection may stand at either end of it, so a second cursor is put at
        // the start. Blocks and columns count from 0 there, hence the + 1 against lineColumnOf.
        word.setPosition(marks.last().cursor.selectionStart());
        QCOMPARE(word.blockNumber() + 1, at.line);
        QCOMPARE(word.positionInBlock() + 1, at.column);
    }
    click("runStep");  // the readln waits
    QVERIFY(type("5"));
    // The waiting readln is counted only once its value is in: the count is 3 while it waits and 4
    // after Return.
    QCOMPARE(steps(), "Steps: 4");
    int cell = memory()->changedRow();
    // -1 would mean that no cell changed, and it is no row to ask a value of.
    QVERIFY(cell >= 0);
    QCOMPARE(memory()->valueText(cell), "5");
    QCOMPARE(quadsView()->markedRow(), 4);

    click("runBack");
    QCOMPARE(steps(), "Steps: 3");
    // Back restores the cell's old value as well as the count and the mark, so quad 3 is again the
    // next to run.
    QCOMPARE(memory()->valueText(cell), "0");
    QCOMPARE(quadsView()->markedRow(), 3);
    click("runBack");
    QCOMPARE(steps(), "Steps: 2");
    QCOMPARE(quadsView()->markedRow(), 2);
    QVERIFY(control<QPushButton>(*run_, "runBack")->isEnabled());
    click("runBack");
    click("runBack");
    QCOMPARE(steps(), "Steps: 0");
    QCOMPARE(quadsView()->markedRow(), 0);
    // At step 0 nothing is left to undo.
    QVERIFY(!control<QPushButton>(*run_, "runBack")->isEnabled());
}

// The quad the run stands at and the memory's names as a student reads them: a literal's
// cell by its value, an array's cells by subscript, a temporary by its address.
void RunWindowTest::saysTheQuadAndTheCellsInWords() {
    SourceFileText demo = readSourceFile(DemoPath);
    QVERIFY(demo.ok);
    load(demo.text);
    click("runStep");
    // Quad 1 is ":= 6 0 1": cell 6 holds the literal 0 and cell 1 is s.
    QCOMPARE(state(), QString("Next: quad 1: s := 0."));
    click("runStep");
    QCOMPARE(state(), QString("Next: quad 2: if i >= max goto 11."));
    // Rows are cell addresses. The array starts at row 3, which shows the bare name, and a[2] at
    // row 5 shows that subscripts count from 0. Column 1 of the model holds the names.
    const std::pair<int, const char*> names[] = {{0, "max"},        {2, "i"},         {3, "a"},
                                                 {5, "a[2]"},       {6, "literal 0"}, {7, "t7"},
                                                 {13, "literal 10"}};
    for (auto [row, name] : names)
        QCOMPARE(memory()->model()->index(row, 1).data().toString(), QString(name));
}

void RunWindowTest::divisionByZeroStopsWithABoxAtItsPlace() {
    load(DividesByZero);
    click("runRun");
    QTRY_COMPARE(boxTexts().size(), 2u);
    const Workspace& ws = recorded_->window.workspace();
    LineColumn at = lineColumnOf(DividesByZero, ws.sideLists.quadPositions[1]);
    QCOMPARE(at.line, 5);
    QCOMPARE(at.column, 8);  // the "/" that the quotient's quad stands for
    QCOMPARE(boxTexts()[1],
             "Run-time error at line 5, column 8: division by zero (quad 1: / 3 0 4)");
    // The mark stays on the quad that failed instead of moving past it.
    QCOMPARE(quadsView()->markedRow(), 1);
    QList<QTextEdit::ExtraSelection> marks = editorMarks();
    QVERIFY(!marks.isEmpty());
    QCOMPARE(marks.last().cursor.blockNumber(), 4);
    QVERIFY(state().contains("division by zero"));
    // Quad 0 had run before the error, so there is a step to take back.
    QVERIFY(control<QPushButton>(*run_, "runBack")->isEnabled());
}

void RunWindowTest::endlessLoopKeepsTheWindowAliveUntilStopOrTheLimit() {
    load(LoopsForever);
    click("runRun");
    QElapsedTimer waited;
    waited.start();
    QTest::qWait(20);  // the run goes in slices, so the events are taken while it runs
    // The wait returns on time only if the run keeps handing control back to the event loop; a run
    // in one piece would hold it until the step limit.
    QVERIFY(waited.elapsed() < 1000);
    QVERIFY(state().startsWith("Running"));
    QVERIFY(!control<QPushButton>(*run_, "runRun")->isEnabled());
    click("runStop");
    QString stopped = steps();
    QTest::qWait(100);
    // No slice still queued when Stop was pressed may add steps afterwards.
    QCOMPARE(steps(), stopped);
    QVERIFY(steps() != "Steps: 0");
    QVERIFY(state().startsWith("Stopped"));
    QCOMPARE(quadsView()->markedRow(), -1);
    QVERIFY(editorMarks().isEmpty());
    QCOMPARE(boxTexts().size(), 1u);

    click("runRun");  // again from the start, to the step limit
    // The text has not changed, so this run uses the same compilation and adds no box of its own;
    // the second box is the step limit's. The long timeout leaves room for ten million steps.
    QTRY_VERIFY_WITH_TIMEOUT(boxTexts().size() == 2u, 120000);
    QVERIFY(QString::fromStdString(boxTexts()[1])
                .contains("stopped after 10000000 steps; the program may never reach end"));
    QCOMPARE(steps(), "Steps: 10000000");
}

void RunWindowTest::stopDuringReadln() {
    SourceFileText demo = readSourceFile(DemoPath);
    QVERIFY(demo.ok);
    load(demo.text);
    click("runRun");
    QTRY_VERIFY(input()->isEnabled());
    click("runStop");
    QVERIFY(!input()->isEnabled());
    QVERIFY(state().startsWith("Stopped"));
    QVERIFY(!control<QPushButton>(*run_, "runStop")->isEnabled());
    click("runRun");  // a new run of the same compilation
    QTRY_VERIFY(input()->isEnabled());
    QCOMPARE(steps(), "Steps: 3");
    QCOMPARE(boxTexts().size(), 1u);
    // Run marks its quad while it waits for input, just as stepping does.
    QCOMPARE(quadsView()->markedRow(), 3);
    run_->close();  // a run nobody sees ends, its marks taken away, and nothing of it stays
    QCOMPARE(state(), "Step or Run runs the program compiled in the panes.");
    QCOMPARE(steps(), "Steps: 0");
    QVERIFY(console().isEmpty());
    QCOMPARE(memory()->model()->rowCount(), 0);
    QCOMPARE(quadsView()->markedRow(), -1);
}

// What the window keeps of the output stays near what the console shows, however much the
// program writes; Back past it says so; nothing of it stays once the window is closed.
void RunWindowTest::outputKeptIsBoundedAndBackSaysWhereItEnds() {
    // keptOutput belongs to RunWindow, while init looks the window up as a plain QWidget. The cast
    // is unchecked.
    auto* window = static_cast<RunWindow*>(run_);
    load(Writes100MB);
    std::size_t mostKept = 0;
    QTimer watch;
    // The timer can sample during the run because the run yields between slices. mostKept is
    // declared before the timer and so outlives it, which the captured reference needs.
    connect(&watch, &QTimer::timeout, [&] { mostKept = std::max(mostKept, window->keptOutput()); });
    watch.start(10);
    click("runRun");
    QTRY_VERIFY_WITH_TIMEOUT(state().startsWith("The program has ended"), 60000);
    watch.stop();
    // One more sample, for output that came after the last tick.
    mostKept = std::max(mostKept, window->keptOutput());
    QCOMPARE(boxTexts().size(), 1u);  // the compilation's, and no run-time error
    // The bound is what QuadRun keeps, plus the console's 100,000 characters, plus the one that
    // even an empty console counts as.
    QVERIFY2(mostKept <= QuadRun::OutputKept + 100'001, std::to_string(mostKept).c_str());
    QString tail = console();
    // The console drops its oldest text, so the program's last line must still be there.
    QVERIFY(tail.endsWith("3123456789012345678901234567890123456789\n"));
    QVERIFY(tail.size() <= 100'000);

    int backs = 0;
    // Each click takes back one step; the cap ends the loop if the message never comes.
    while (!state().contains("Back has gone past the output kept") && backs < 40'000) {
        click("runBack");
        ++backs;
    }
    QVERIFY(state().contains("Back has gone past the output kept"));
    // In whole numbers 100,000 / 41 is 2439 and half of that 1219; 41 is a written line with its
    // break.
    QVERIFY(backs > 100'000 / 41 / 2);  // at least half of what is kept came back first
    QVERIFY(console().size() < 100'000);

    run_->close();
    QCOMPARE(window->keptOutput(), std::size_t{1});  // the empty console's one paragraph
}

void RunWindowTest::newAndOpenLeaveNothingOfThePreviousFile_data() {
    QTest::addColumn<bool>("open");
    QTest::newRow("New") << false;
    QTest::newRow("Open") << true;
}

// The demo run to its readln with a number half typed, its tree grown and a node clicked; then
// New or Open: every view shows the new text alone.
void RunWindowTest::newAndOpenLeaveNothingOfThePreviousFile() {
    QFETCH(bool, open);
    MainWindow& window = recorded_->window;
    SourceFileText demo = readSourceFile(DemoPath);
    QVERIFY(demo.ok);
    load(demo.text);
    window.showTree();
    auto* tree = control<TreeWindow>(window, "TreeWindow");
    QVERIFY(QTest::qWaitForWindowExposed(tree));
    auto* lastPress = control<QLineEdit>(*tree, "lastPress");
    auto* nodeInfo = control<QLineEdit>(*tree, "nodeInfo");
    // The texts of an untouched tree window are recorded, so the checks at the end need no fixed
    // wording.
    const QString freshLastPress = lastPress->text();
    const QString freshNodeInfo = nodeInfo->text();
    for (int i = 0; i < 8; ++i) clickButton(window, Button::Parse);
    // Fitting the tree brings node 0 into the viewport, where the click below can reach it.
    tree->view()->fitToWindow();
    QTest::qWait(1);
    QTest::mouseClick(tree->view()->viewport(), Qt::LeftButton, {}, tree->view()->viewPosition(0));
    QVERIFY(nodeInfo->text() != freshNodeInfo);
    QVERIFY(lastPress->text() != freshLastPress);
    click("runRun");
    QTRY_VERIFY(input()->isEnabled());
    // No Return follows, so the number stays in the line unread.
    QTest::keyClicks(input(), "12");
    // This and the next check make sure there is something to clear; without them the checks for
    // empty views could pass on views that were never filled.
    QVERIFY(memory()->model()->rowCount() > 0);
    QVERIFY(quadsView()->markedRow() >= 0);

    QTemporaryDir dir;
    const std::string other = dir.filePath("other.qls").toStdString();
    // An empty string is the result for a file that was written; the temporary folder goes when
    // dir leaves scope.
    QCOMPARE(writeSourceFile(other, "program other; begin end."), std::string());
    if (open)
        window.openSourceFile(other);
    else
        control<QAction>(window, "menu101")->trigger();
    QCOMPARE(state(), "Step or Run runs the program compiled in the panes.");
    QCOMPARE(steps(), "Steps: 0");
    QVERIFY(console().isEmpty());
    QCOMPARE(memory()->model()->rowCount(), 0);
    QVERIFY(input()->text().isEmpty());
    QVERIFY(!input()->isEnabled());
    QCOMPARE(quadsView()->markedRow(), -1);
    QVERIFY(editorMarks().isEmpty());
    QCOMPARE(lastPress->text(), freshLastPress);
    QCOMPARE(nodeInfo->text(), freshNodeInfo);
    QCOMPARE(tree->tree().nodeCount(), 0);
    for (const Pane* pane : window.workspace().panes()) QCOMPARE(pane->lineCount(), 0);
    QVERIFY(control<QLabel>(window, "stepCounter")->text().isEmpty());
    QCOMPARE(window.sourceEditor()->latin1Text(),
             open ? "program other; begin end." : std::string());
}

void RunWindowTest::aPressOrAnEditStopsTheRun() {
    SourceFileText demo = readSourceFile(DemoPath);
    QVERIFY(demo.ok);
    load(demo.text);
    click("runStep");
    click("runStep");
    QCOMPARE(quadsView()->markedRow(), 2);
    clickButton(recorded_->window, 100);  // Scan
    QVERIFY(state().startsWith("Stopped"));
    QCOMPARE(quadsView()->markedRow(), -1);

    click("runStep");  // Scan emptied the quads: it compiles again
    // The second box is the new compilation's, and the mark on quad 1 shows that the run began
    // again at quad 0.
    QCOMPARE(boxTexts().size(), 2u);
    QCOMPARE(quadsView()->markedRow(), 1);
    QPlainTextEdit* editor = recorded_->window.sourceEditor()->editor();
    editor->setFocus();
    // End only moves the cursor; the space after it is the edit that stops the run.
    QTest::keyClick(editor, Qt::Key_End);
    QTest::keyClick(editor, Qt::Key_Space);
    QVERIFY(state().startsWith("Stopped"));
    QVERIFY(editorMarks().isEmpty());
}

// The main window beside the Run window, the demo waiting for its second number.
void RunWindowTest::midRunIsPictured() {
    SourceFileText demo = readSourceFile(DemoPath);
    QVERIFY(demo.ok);
    load(demo.text);
    click("runRun");
    QVERIFY(type("4"));
    // The first number is read by the fourth step, and eight more steps lead to the second readln.
    QTRY_COMPARE(steps(), "Steps: 12");
    QVERIFY(input()->isEnabled());
    // Lets pending events, repaints among them, be handled before the windows are grabbed.
    QCoreApplication::processEvents();
    QPixmap main = recorded_->window.grab();
    QPixmap run = run_->grab();
    QPixmap both(main.width() + run.width() + 8, std::max(main.height(), run.height()));
    // A new QPixmap has undefined content, and the gap of 8 pixels and the space below the shorter
    // window are not drawn over.
    both.fill(Qt::white);
    QPainter painter(&both);
    painter.drawPixmap(0, 0, main);
    painter.drawPixmap(main.width() + 8, 0, run);
    // The painter must let go of the pixmap before it is saved.
    painter.end();
    QVERIFY(both.save(picturePath("run_window.png")));
}

// The Q_OBJECT class is defined in this .cpp, so its moc output has to be included after it.
QTEST_MAIN(RunWindowTest)
#include "run_window_test.moc"
