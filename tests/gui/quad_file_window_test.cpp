// QuadFile through the real window: it writes only a finished compilation of the text as the
// editor holds it. A press in the middle of a Compile run, or after an edit, compiles first
// and leaves the file on the disk as it was.

#include <QLabel>
#include <QPlainTextEdit>
#include <QTemporaryDir>

#include "gui_helpers.h"
#include "source_editor.h"
#include "test_files.h"

namespace {

constexpr int CompileId = 300;
constexpr int QuadFileId = 400;

}  // namespace

class QuadFileWindowTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void aPressMidCompileFinishesTheCompilationFirst();
    void aPressAfterAnEditCompilesTheEditedText();

private:
    QString statusText() const { return control<QLabel>(recorded_->window, "status500")->text(); }
    QString statusToolTip() const {
        return control<QLabel>(recorded_->window, "status500")->toolTip();
    }
    std::string quadFile() const { return readFile(dir_->filePath("DEMO.qad").toStdString()); }

    std::unique_ptr<QTemporaryDir> dir_;
    std::unique_ptr<RecordedWindow> recorded_;
};

void QuadFileWindowTest::init() {
    dir_ = std::make_unique<QTemporaryDir>();
    QString source = dir_->filePath("demo.qls");
    QVERIFY(QFile::copy(QUILLON_SOURCE_DIR "/examples/demo.qls", source));
    recorded_ = std::make_unique<RecordedWindow>();
    recorded_->window.openSourceFile(source.toStdString());
    recorded_->window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&recorded_->window));
}

void QuadFileWindowTest::cleanup() {
    recorded_.reset();
    dir_.reset();
}

void QuadFileWindowTest::aPressMidCompileFinishesTheCompilationFirst() {
    MainWindow& window = recorded_->window;
    while (window.workspace().quads.lineCount() < 2) clickButton(window, CompileId);
    QVERIFY(recorded_->boxes.shown.empty());

    clickButton(window, QuadFileId);
    QCOMPARE(recorded_->boxes.shown.size(), std::size_t{1});
    QCOMPARE(recorded_->boxes.shown[0].text, "Compile Successful");
    QVERIFY(!QFile::exists(dir_->filePath("DEMO.qad")));
    QCOMPARE(statusText(), QString());

    clickButton(window, QuadFileId);
    QCOMPARE(recorded_->boxes.shown.size(), std::size_t{1});
    QCOMPARE(statusText(), "Quad file: DEMO.QAD");
    QCOMPARE(statusToolTip(), QFileInfo(dir_->filePath("DEMO.qad")).absoluteFilePath());
    QVERIFY(quadFile().ends_with(" end 0 0 0\r\n"));
    QVERIFY(quadFile().find(" -1\r\n") == std::string::npos);  // every jump patched

    clickButton(window, CompileId);  // a new run: the status line and its tooltip go
    QCOMPARE(statusToolTip(), QString());
}

void QuadFileWindowTest::aPressAfterAnEditCompilesTheEditedText() {
    MainWindow& window = recorded_->window;
    clickButton(window, QuadFileId);
    clickButton(window, QuadFileId);
    const std::string written = quadFile();
    QVERIFY(!written.empty());

    // A stray word before "program" breaks it; the file keeps the good compilation.
    QPlainTextEdit* editor = window.sourceEditor()->editor();
    editor->moveCursor(QTextCursor::Start);
    QTest::keyClicks(editor, "oops ");
    clickButton(window, QuadFileId);
    QCOMPARE(recorded_->boxes.shown.size(), std::size_t{2});
    QCOMPARE(recorded_->boxes.shown[1].text, "Parse Error");
    QCOMPARE(quadFile(), written);
    clickButton(window, QuadFileId);
    QCOMPARE(recorded_->boxes.shown.back().text, "Parse Error");
    QCOMPARE(quadFile(), written);

    // Mended again: the first press compiles the text as it stands, the second writes it.
    editor->moveCursor(QTextCursor::Start);
    for (int i = 0; i < 5; ++i) QTest::keyClick(editor, Qt::Key_Delete);
    clickButton(window, QuadFileId);
    QCOMPARE(recorded_->boxes.shown.back().text, "Compile Successful");
    QCOMPARE(recorded_->boxes.shown.size(), std::size_t{4});
    clickButton(window, QuadFileId);
    QCOMPARE(recorded_->boxes.shown.size(), std::size_t{4});
    QCOMPARE(quadFile(), written);
    QCOMPARE(statusText(), "Quad file: DEMO.QAD");
}

QTEST_MAIN(QuadFileWindowTest)
#include "quad_file_window_test.moc"
