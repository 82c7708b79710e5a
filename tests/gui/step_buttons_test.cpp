// Scan, Parse and Compile of the worked example through clicks on the real buttons. After
// every press the window shows exactly what the same presses give without a window, so the
// editor reads like the in-memory source and every view mirrors its pane.

#include <QLabel>
#include <QPlainTextEdit>
#include <sstream>

#include "dump.h"
#include "fakes.h"
#include "gui_helpers.h"
#include "press.h"
#include "source_editor.h"
#include "source_file.h"
#include "source_reader.h"

namespace {

const std::string DemoPath = QUILLON_SOURCE_DIR "/examples/demo.qls";
constexpr int PressLimit = 5000;

// The view ids in the order of the Workspace's panes.
constexpr int ListIds[] = {100, 120, 140, 150, 170, 180, 160, 190, 200};

}  // namespace

class StepButtonsTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void scanRunsTokenByToken();
    void parseRunsToSuccess();
    void compileRunsToSuccessAndIsPictured();

private:
    void press(Button button);
    void pressUntilIdle(Button button);
    void compareWithHeadless();

    std::unique_ptr<WindowBesideHeadless> run_;
};

void StepButtonsTest::init() {
    SourceFileText demo = readSourceFile(DemoPath);
    QVERIFY(demo.ok);
    run_ = std::make_unique<WindowBesideHeadless>(demo.text);
    QVERIFY(QTest::qWaitForWindowExposed(&run_->recorded.window));
}

void StepButtonsTest::cleanup() { run_.reset(); }

void StepButtonsTest::press(Button button) { run_->press(button); }

// A parse or a compilation: presses until it has ended, comparing after each press.
void StepButtonsTest::pressUntilIdle(Button button) {
    int presses = 0;
    do {
        press(button);
        compareWithHeadless();
    } while (run_->headless.ws.stepMode != StepMode::Idle && ++presses < PressLimit);
    QCOMPARE(run_->recorded.boxes.shown.size(), std::size_t{1});
}

void StepButtonsTest::compareWithHeadless() {
    const MainWindow& window = run_->recorded.window;
    const Workspace& expected = run_->headless.ws;
    std::ostringstream shown, headless;
    dumpWorkspace(shown, run_->recorded.window.workspace());
    dumpWorkspace(headless, expected);
    QCOMPARE(shown.str(), headless.str());
    const auto panes = expected.panes();
    for (std::size_t i = 0; i < std::size(ListIds); ++i) {
        PaneList* view = paneView(window, ListIds[i]);
        QCOMPARE(rowsOf(*view), paneLines(*panes[i]));
        QCOMPARE(view->selectedRow(), panes[i]->selectedIndex());
        if (view->selectedRow() >= 0) {  // the selected line is in view
            QVERIFY(view->selectedRow() >= view->topRow());
            QVERIFY(view->selectedRow() < view->topRow() + view->rowsInView());
        }
    }
    QCOMPARE(control<QLabel>(window, "pane130")->text(),
             QString::fromLatin1(expected.lexeme.shownText().c_str()));
    QCOMPARE(control<QLabel>(window, "status500")->text(),
             QString::fromLatin1(expected.status.text().c_str()));
    const SourceEditor& editor = *window.sourceEditor();
    QCOMPARE(editor.selectionStart(), expected.source.selectionStart());
    QCOMPARE(editor.selectionEnd(), expected.source.selectionEnd());
    // The editor marks the character that the next read delivers.
    QCOMPARE(editor.readMarker(), nextReadPosition(expected));
}

void StepButtonsTest::scanRunsTokenByToken() {
    int presses = 0;
    do {
        press(Button::Scan);
        compareWithHeadless();
    } while (run_->headless.ws.registers.lastTokenClass != "_endfile" && ++presses < PressLimit);
    QCOMPARE(run_->recorded.window.workspace().registers.lastTokenClass, std::string("_endfile"));
    QCOMPARE(paneView(run_->recorded.window, 140)->rowCount(), 86);
}

void StepButtonsTest::parseRunsToSuccess() {
    pressUntilIdle(Button::Parse);
    QCOMPARE(run_->recorded.boxes.shown[0].text, std::string("Parse Successful"));
}

void StepButtonsTest::compileRunsToSuccessAndIsPictured() {
    pressUntilIdle(Button::Compile);
    QCOMPARE(run_->recorded.boxes.shown[0].text, std::string("Compile Successful"));
    QCOMPARE(rowsOf(*paneView(run_->recorded.window, 160)).last(), QString("15: end 0 0 0"));
    QCoreApplication::processEvents();  // the lists show their scroll bars once the loop runs
    QVERIFY(run_->recorded.window.grab().save(picturePath("window.png")));
}

QTEST_MAIN(StepButtonsTest)
#include "step_buttons_test.moc"
