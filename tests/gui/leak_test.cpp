// Thousands of clicks in a row on the real window over the largest example, with File > Open
// and File > New between the rounds. Every round ends in the same state (a new, empty text),
// so once the first rounds have filled Qt's caches the bytes allocated must stay where they
// are: whatever a press, a run, an Open or a New leaves behind would pile up round by round.

#include <malloc.h>
#include <QAction>
#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdlib>
#include <limits>
#include <string_view>

#include "fakes.h"
#include "gui_helpers.h"
#include "press.h"
#include "quad_file.h"
#include "source_editor.h"
#include "source_file.h"

namespace {

const QString LargestExample = QUILLON_SOURCE_DIR "/examples/large_4999.qls";

// Presses per round after the two of QuadFile, which compile the whole program and write it:
// a scan past its end, and a parse and a compilation well under way.
constexpr int ScanPresses = 1600;
constexpr int ParsePresses = 800;
constexpr int CompilePresses = 800;
constexpr int MeasuredRounds = 3;
constexpr int MeasuredSpans = 2;  // of MeasuredRounds each: a leak grows in every span
constexpr int DialogWarmUps = 4;  // the file dialog's caches fill over its first few uses

// The smallest block malloc hands out is 32 bytes, so one left behind each press comes to
// 100 KB a round. Qt's caches of glyphs and style pixmaps still move by up to some 80 KB
// now and then, depending on when their timers run; such a move shows in one span of rounds,
// a leak in each, so the smaller growth of two spans is what counts.
constexpr long long AllowedGrowth = 64LL * 1024;

#if defined(__SANITIZE_ADDRESS__)
// From the sanitizer runtime; GCC installs no header for it.
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();

bool exactCount() { return true; }
long long bytesInUse() { return static_cast<long long>(__sanitizer_get_current_allocated_bytes()); }
#else
// glibc counts the blocks in its per-thread caches as in use; ctest turns those caches off.
bool exactCount() {
    const char* tunables = std::getenv("GLIBC_TUNABLES");
    return tunables && std::string_view(tunables).find("tcache_count=0") != std::string_view::npos;
}
long long bytesInUse() {
    struct mallinfo2 info = mallinfo2();
    return static_cast<long long>(info.uordblks) + static_cast<long long>(info.hblkhd);
}
#endif

// Fills in the File Open dialog with the path as soon as it opens.
void answerOpenDialog(const QString& path) {
    whenModalOpens<QFileDialog>([path](QFileDialog& dialog) {
        auto* name = dialog.findChild<QLineEdit*>("fileNameEdit");
        name->setText(path);
        QTest::keyClick(name, Qt::Key_Return);
    });
}

}  // namespace

class LeakTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void thousandsOfPressesDoNotGrowMemory();

private:
    void round(bool withPresses);
    void command(int id);
    void click(int id, int times);

    QTemporaryDir dir_;
    QString sourcePath_;
    std::string expectedQuadFile_;
    std::unique_ptr<RecordedWindow> recorded_;
};

void LeakTest::initTestCase() {
    QApplication::setQuitOnLastWindowClosed(false);
    QVERIFY(dir_.isValid());
    sourcePath_ = dir_.filePath("large.qls");
    QVERIFY(QFile::copy(LargestExample, sourcePath_));
    SourceFileText source = readSourceFile(sourcePath_.toStdString());
    QVERIFY(source.ok);
    Session headless(source.text);
    compileAll(headless.ws);
    expectedQuadFile_ = quadFileText(headless.ws);
    recorded_ = std::make_unique<RecordedWindow>();
    recorded_->window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&recorded_->window));
}

void LeakTest::command(int id) {
    control<QAction>(recorded_->window, QString("menu%1").arg(id))->trigger();
    QCoreApplication::processEvents();
}

// Each click is followed by what the event loop does before the next one, painting included.
void LeakTest::click(int id, int times) {
    for (int i = 0; i < times; ++i) {
        clickButton(recorded_->window, id);
        QCoreApplication::processEvents();
    }
}

void LeakTest::round(bool withPresses) {
    answerOpenDialog(sourcePath_);
    command(102);
    Workspace& ws = recorded_->window.workspace();
    QCOMPARE(QString::fromStdString(ws.currentFileName), sourcePath_);
    QFile::remove(dir_.filePath("LARGE.qad"));
    recorded_->boxes.shown.clear();
    click(400, 2);
    QCOMPARE(recorded_->boxes.shown.size(), std::size_t{1});
    QCOMPARE(recorded_->boxes.shown.front().text, std::string("Compile Successful"));
    QFile written(dir_.filePath("LARGE.qad"));
    QVERIFY(written.open(QIODevice::ReadOnly));
    QCOMPARE(written.readAll().toStdString(), expectedQuadFile_);
    if (withPresses) {
        click(100, ScanPresses);
        click(200, ParsePresses);
        click(300, CompilePresses);
    }
    command(101);
    QVERIFY(recorded_->window.sourceEditor()->editor()->toPlainText().isEmpty());
    QCOMPARE(ws.characters.lineCount(), 0);
}

void LeakTest::thousandsOfPressesDoNotGrowMemory() {
    for (int i = 0; i < DialogWarmUps; ++i) {
        round(i == 0);
        if (QTest::currentTestFailed()) return;
    }
    long long smallest = std::numeric_limits<long long>::max();
    for (int span = 0; span < MeasuredSpans; ++span) {
        long long start = bytesInUse();
        for (int i = 0; i < MeasuredRounds; ++i) {
            round(true);
            if (QTest::currentTestFailed()) return;
        }
        smallest = std::min(smallest, bytesInUse() - start);
    }
    if (!exactCount()) QSKIP("bytes in use are not counted exactly: run through ctest");
    QVERIFY2(smallest < AllowedGrowth,
             qPrintable(QString("%1 bytes more in use after every span").arg(smallest)));
}

QTEST_MAIN(LeakTest)
#include "leak_test.moc"
