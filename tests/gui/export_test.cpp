// File > Export Run as Web Page and File > Export Trace as Text on the real window: the
// presses the window saw since the last New or Open, written as quillonc writes the same run.

#include <QFileDialog>
#include <QLineEdit>
#include <QTemporaryDir>
#include <sstream>

#include "commands.h"
#include "gui_helpers.h"
#include "test_files.h"

namespace {

const std::string DemoPath = QUILLON_SOURCE_DIR "/examples/demo.qls";
constexpr int PressLimit = 5000;

// The page's run data, without the caption around it.
std::string runData(const std::string& page) {
    const std::string open = "<script type=\"application/json\" id=\"run\">";
    std::size_t start = page.find(open);
    if (start == std::string::npos) return {};
    start += open.size();
    return page.substr(start, page.find("</script>", start) - start);
}

std::string quillonc(const Arguments& args) {
    std::ostringstream out, err;
    traceCommand(args, out, err);
    return out.str();
}

}  // namespace

class ExportTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void exportsTheCompilationAsQuilloncDoes();
    void newAndOpenStartAFreshRunAndTheirBoxesBelongToNoPress();
    void backAndForwardLeaveThePressesInEffect();
    void backAndForwardTakeTheTreeWithThem();
    void exportsOntoAFullDiskLeaveTheOldFiles();

private:
    std::string exportTo(int menuId, const std::string& name);

    std::unique_ptr<QTemporaryDir> dir_;
    std::unique_ptr<RecordedWindow> recorded_;
};

void ExportTest::init() {
    dir_ = std::make_unique<QTemporaryDir>();
    QVERIFY(dir_->isValid());
    recorded_ = std::make_unique<RecordedWindow>();
    recorded_->window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&recorded_->window));
}

void ExportTest::cleanup() {
    recorded_.reset();
    dir_.reset();
}

// Runs the menu command, names the file in its dialog and gives back what was written.
std::string ExportTest::exportTo(int menuId, const std::string& name) {
    QString path = dir_->filePath(QString::fromStdString(name));
    whenModalOpens<QFileDialog>([path](QFileDialog& dialog) {
        auto* edit = dialog.findChild<QLineEdit*>("fileNameEdit");
        edit->setText(path);
        QTest::keyClick(edit, Qt::Key_Return);
    });
    control<QAction>(recorded_->window, QString("menu%1").arg(menuId))->trigger();
    return readFile(path.toStdString());
}

void ExportTest::exportsTheCompilationAsQuilloncDoes() {
    recorded_->window.openSourceFile(DemoPath);
    int presses = 0;
    do clickButton(recorded_->window, 300);
    while (recorded_->window.workspace().stepMode != StepMode::Idle && ++presses < PressLimit);

    QCOMPARE(exportTo(113, "run.txt"), quillonc({"compile", DemoPath, "--each", "--explain"}));
    std::string page = exportTo(112, "run.html");
    std::string expected = dir_->filePath("quillonc.html").toStdString();
    quillonc({"compile", DemoPath, "--html", expected});
    QVERIFY(!runData(page).empty());
    QCOMPARE(runData(page), runData(readFile(expected)));
}

void ExportTest::newAndOpenStartAFreshRunAndTheirBoxesBelongToNoPress() {
    recorded_->window.openSourceFile(DemoPath);
    for (int i = 0; i < 3; ++i) clickButton(recorded_->window, 100);
    recorded_->window.openSourceFile("/no/such/file.qls");  // a box, and the run goes on
    QCOMPARE(recorded_->boxes.shown.size(), std::size_t{1});
    clickButton(recorded_->window, 100);
    std::string text = exportTo(113, "four.txt");
    QVERIFY(text.ends_with("== end after 4 presses\n"));
    QVERIFY(text.find("\n!! ") == std::string::npos);

    control<QAction>(recorded_->window, "menu101")->trigger();
    QCOMPARE(exportTo(113, "none.txt"), std::string("== end after 0 presses\n"));
}

// Back takes presses out of the exported run and Forward puts them back, through the run
// strip's own commands; a press after Back replaces what Forward could have made again.
void ExportTest::backAndForwardLeaveThePressesInEffect() {
    recorded_->window.openSourceFile(DemoPath);
    for (int i = 0; i < 3; ++i) clickButton(recorded_->window, 100);
    std::string scan = quillonc({"scan", DemoPath, "--each", "--explain"});
    auto firstPresses = [&](int n) {
        return scan.substr(0, scan.find("== press " + std::to_string(n + 1) + "\n")) +
               "== end after " + std::to_string(n) + " presses\n";
    };
    auto step = [&](const char* command) {
        control<QAction>(recorded_->window, command)->trigger();
        QCoreApplication::processEvents();
    };

    step("stepBack");
    QCOMPARE(exportTo(113, "back.txt"), firstPresses(2));
    step("stepForward");
    QCOMPARE(exportTo(113, "forward.txt"), firstPresses(3));
    step("stepBack");
    step("stepBack");
    clickButton(recorded_->window, 100);
    step("stepForward");  // nothing left to make again
    QCOMPARE(exportTo(113, "again.txt"), firstPresses(2));
}

// The page's parse tree follows Back and Forward: a Compile press after them grows the tree of
// the presses in effect, so the page holds the first presses of quillonc's page, tree and all.
void ExportTest::backAndForwardTakeTheTreeWithThem() {
    recorded_->window.openSourceFile(DemoPath);
    for (int i = 0; i < 6; ++i) clickButton(recorded_->window, 300);
    for (const char* command : {"stepBack", "stepBack", "stepBack", "stepForward"}) {
        control<QAction>(recorded_->window, command)->trigger();
        QCoreApplication::processEvents();
    }
    clickButton(recorded_->window, 300);
    std::string page = runData(exportTo(112, "back.html"));

    std::string expected = dir_->filePath("quillonc.html").toStdString();
    quillonc({"compile", DemoPath, "--html", expected});
    std::string run = runData(readFile(expected));
    std::size_t end = 0;
    for (int press = 0; press < 5; ++press) end = run.find(",\n", end + 1);
    QVERIFY(run.find("\"r\":") < end);  // the presses compared grew the tree
    QCOMPARE(page, run.substr(0, end) + "]}");
}

// Each export over an old file on a full disk leaves the old file whole and no temporary file,
// and a box says why; the page and the text name the source by its file name alone.
void ExportTest::exportsOntoAFullDiskLeaveTheOldFiles() {
    recorded_->window.openSourceFile(DemoPath);
    for (int i = 0; i < 3; ++i) clickButton(recorded_->window, 100);
    const std::string old(100, 'o');
    for (auto [menuId, name] : {std::pair{112, "run.html"}, std::pair{113, "run.txt"}}) {
        QString path = dir_->filePath(name);
        std::string written = exportTo(menuId, name);
        QVERIFY(written.size() > 1000);
        QVERIFY(written.find(QUILLON_SOURCE_DIR) == std::string::npos);
        QVERIFY(menuId != 112 ||
                written.find("<title>Quillon - demo.qls</title>") != std::string::npos);
        writeFile(path.toStdString(), old);
        whenSaveReplaces(path);
        {
            DiskFullAfter full(1000);
            control<QAction>(recorded_->window, QString("menu%1").arg(menuId))->trigger();
        }
        QCOMPARE(readFile(path.toStdString()), old);
        QCOMPARE(recorded_->boxes.shown.back().text,
                 "The file " + path.toStdString() + " could not be written: File too large.");
    }
    QCOMPARE(entriesOf(dir_->path()), QStringList({"run.html", "run.txt"}));
}

QTEST_MAIN(ExportTest)
#include "export_test.moc"
