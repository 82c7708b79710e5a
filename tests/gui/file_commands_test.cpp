// The File menu through the real window: real files in a fresh directory, the file dialogs
// filled in and the boxes answered by clicking their buttons as they open.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <QApplication>
#include <QClipboard>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTimer>
#include <atomic>
#include <chrono>
#include <deque>
#include <functional>
#include <memory>
#include <thread>

#include "gui_helpers.h"
#include "source_editor.h"

using namespace std::chrono_literals;

namespace {

// What one modal window showed: a box's title, text, icon and buttons, or a dialog's title.
struct Shown {
    QString title;
    QString text;
    // A window that is not a message box keeps this default, an empty text and no buttons, so only
    // its title tells it apart in the record.
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QMessageBox::StandardButtons buttons;
    QString detail;  // the informative text
};

// Answers the modal windows in the order they open, one step each, and records each. A window
// that opens when no step is left is recorded and rejected, so that a test fails and goes on.
class ModalAnswers : public QObject {
public:
    using Step = std::function<void(QWidget*)>;

    // A modal window runs its own event loop while the call that opened it waits. The timer goes
    // on firing in that loop every 5 ms, which lets answer() reach the window although the test
    // itself is held up.
    ModalAnswers() {
        // Connecting to a member function pointer needs no slot declaration, so this class does
        // without Q_OBJECT.
        connect(&timer_, &QTimer::timeout, this, &ModalAnswers::answer);
        timer_.start(5);
    }
    // Steps must be queued before the command that opens their windows, because the windows come
    // and go while that command runs. Returning the object lets a test chain the steps in the
    // order of the windows.
    ModalAnswers& then(Step step) {
        steps_.push_back(std::move(step));
        return *this;
    }
    bool allUsed() const { return steps_.empty(); }

    std::vector<Shown> shown;

private:
    // Runs on each tick and handles at most one window: it records what the window shows, then
    // hands the window to the next step, which has to close it. A step that left it open would
    // have the same window recorded again on the next tick.
    void answer() {
        QWidget* modal = QApplication::activeModalWidget();
        // A window that is not visible yet is left for a later tick, so that no step clicks into
        // it too early.
        if (!modal || !modal->isVisible()) return;
        Shown seen{modal->windowTitle(), {}, QMessageBox::NoIcon, {}, {}};
        if (auto* box = qobject_cast<QMessageBox*>(modal))
            seen = {box->windowTitle(), box->text(), box->icon(), box->standardButtons(),
                    box->informativeText()};
        // Recorded before the step runs, since the step closes the window. Unexpected windows are
        // recorded too, so a test that compares the size of shown notices them.
        shown.push_back(seen);
        if (steps_.empty()) {
            qWarning("unexpected window: %s %s", qPrintable(seen.title), qPrintable(seen.text));
            // Rejecting ends the window's own loop, so the call that opened it returns and the
            // test can fail instead of hanging.
            static_cast<QDialog*>(modal)->reject();
            return;
        }
        // The step leaves the queue before it runs, so a step that meets the wrong kind of window
        // is used up as well. In that case allUsed() can still hold, and the test has to fail
        // through its own comparisons.
        Step step = std::move(steps_.front());
        steps_.pop_front();
        step(modal);
    }

    QTimer timer_;
    std::deque<Step> steps_;
};

// A step meant for another kind of window rejects the one that came, so that the test fails.
template <typename T>
T* expected(QWidget* modal) {
    // The cast gives null for another kind of window. The caller gets that null after the window
    // was rejected and must check it before use.
    auto* window = qobject_cast<T*>(modal);
    if (!window) {
        qWarning("not the window expected: %s", qPrintable(modal->windowTitle()));
        static_cast<QDialog*>(modal)->reject();
    }
    return window;
}

// Puts the name into a file dialog's name field and confirms it with Return.
ModalAnswers::Step typeName(const QString& name) {
    // The name is captured by value because the step runs long after typeName() has returned, when
    // a temporary passed to it is gone.
    return [name](QWidget* modal) {
        auto* dialog = expected<QFileDialog>(modal);
        if (!dialog) return;
        // Set, not typed: typing a path makes the dialog change directory and complete names.
        auto* edit = dialog->findChild<QLineEdit*>("fileNameEdit");
        edit->setText(name);
        QTest::keyClick(edit, Qt::Key_Return);
    };
}

ModalAnswers::Step cancelDialog() {
    return [](QWidget* modal) {
        if (auto* dialog = expected<QFileDialog>(modal))
            QTest::mouseClick(
                dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Cancel),
                Qt::LeftButton);
    };
}

ModalAnswers::Step press(QMessageBox::StandardButton button) {
    return [button](QWidget* modal) {
        if (auto* box = expected<QMessageBox>(modal))
            QTest::mouseClick(box->button(button), Qt::LeftButton);
    };
}

// A file that cannot be opened gives "(no file)" and not an empty array, so comparing with "" also
// proves that an empty file exists.
QByteArray fileBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(no file)");
}

// Opened without the Text flag, so line ends reach the disk exactly as given, and an older file is
// emptied first. The file is closed on return, before the window reads it. A failed QVERIFY leaves
// only this helper, not the test that called it.
void writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// The two spaces belong to the text compared; the replace questions further down differ from each
// other in just such a space.
const QString UnsavedQuestion = "File modified.  Save?";
constexpr auto YesNoCancel = QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
constexpr auto OkCancel = QMessageBox::Ok | QMessageBox::Cancel;

}  // namespace

// QtTest runs the private slots in their declared order, with init() before and cleanup() after
// each test, so a test starts with an empty directory, an empty answer queue and a new window. A
// test queues its answers, triggers a command, then compares the recorded windows, the editor, the
// title and the bytes on disk.
class FileCommandsTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void roundTripsBytesExactly();
    void ctrlZEndsTheTextAndEmptyStaysEmpty();
    void longTextsWarnBeforeTheyAreCut();
    void theTwoReplaceQuestionsDiffer();
    void exitAsksOnlyAboutUnsavedEdits();
    void closeButtonAsksLikeExit();
    void newAndOpenAskAboutUnsavedEdits();
    void failedWriteKeepsTheTextUnsaved();
    void readOnlyDirectoryRefusesTheWrite();
    void failedOpenChangesNothing();
    void openRefusesWhatIsNotARegularFileAtOnce();
    void charactersWithoutAByteAreToldBeforeSaving();
    void newUserWalkThrough();

private:
    void command(int id);  // a File menu item, as its click triggers it
    void typeLines(const QStringList& lines);
    void paste(const QString& text);
    // The editor gives line breaks as "\n" whatever the file held, so line ends on disk have to be
    // checked with fileBytes().
    QString editorText() const { return window_->sourceEditor()->editor()->toPlainText(); }
    QString path(const QString& name) const { return dir_->filePath(name); }

    std::unique_ptr<QTemporaryDir> dir_;
    std::unique_ptr<ModalAnswers> answers_;
    std::unique_ptr<MainWindow> window_;
};

// Several tests close their only window. With the default setting that would ask the application
// to quit while later tests still need its event loop.
void FileCommandsTest::initTestCase() { QApplication::setQuitOnLastWindowClosed(false); }

void FileCommandsTest::init() {
    dir_ = std::make_unique<QTemporaryDir>();
    QVERIFY(dir_->isValid());
    answers_ = std::make_unique<ModalAnswers>();
    window_ = std::make_unique<MainWindow>();
    window_->show();
    QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
}

// A step left in the queue means that an expected window never opened, which the test's own
// comparisons may not show. The window is destroyed first, while its answers and its directory
// still exist.
void FileCommandsTest::cleanup() {
    QVERIFY2(answers_->allUsed(), "a dialog or box that was to come did not");
    window_.reset();
    answers_.reset();
    dir_.reset();
}

// The tests use 101 for New, 102 for Open, 103 for Save, 104 for Save As and 105 for Exit. The
// call returns after the windows it opened are closed, so results can be compared right after it.
void FileCommandsTest::command(int id) {
    control<QAction>(*window_, QString("menu%1").arg(id))->trigger();
}

// Return is pressed between lines and not after the last one: {"a", "b"} gives "a\nb", and a
// single line gets no line break at all.
void FileCommandsTest::typeLines(const QStringList& lines) {
    QPlainTextEdit* editor = window_->sourceEditor()->editor();
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (i > 0) QTest::keyClick(editor, Qt::Key_Return);
        QTest::keyClicks(editor, lines[i]);
    }
}

// Goes through the clipboard, which suits thousands of characters and those that have no simple
// key. The previous clipboard content is lost.
void FileCommandsTest::paste(const QString& text) {
    QApplication::clipboard()->setText(text);
    QTest::keyClick(window_->sourceEditor()->editor(), Qt::Key_V, Qt::ControlModifier);
}

void FileCommandsTest::roundTripsBytesExactly() {
    writeFile(path("ab.qls"), "a\r\nb");
    typeLines({"x"});
    clickButton(*window_, 100);  // a scan under way, to be ended by Open
    // The typed "x" is unsaved, so Open first asks about it and shows its dialog second. That is
    // why the dialog is at index 1 of the record.
    answers_->then(press(QMessageBox::No)).then(typeName(path("ab.qls")));
    command(102);
    QCOMPARE(answers_->shown.at(1).title, "File Open");
    QCOMPARE(editorText(), "a\nb");
    // The title shows the file name alone and in capitals, while the workspace keeps the full path
    // in its own case, which is the one used for saving.
    QCOMPARE(window_->windowTitle(), "Quillon - AB.QLS");
    QCOMPARE(window_->workspace().currentFileName, path("ab.qls").toStdString());
    // Opening a file drops the scan begun above: its characters, its step mode and its status text
    // are back to empty or idle.
    QCOMPARE(window_->workspace().characters.lineCount(), 0);
    QCOMPARE(window_->workspace().stepMode, StepMode::Idle);
    QCOMPARE(window_->workspace().status.text(), "");

    command(103);  // a named text: no dialog, no question
    QCOMPARE(answers_->shown.size(), 2u);
    QCOMPARE(fileBytes(path("ab.qls")), "a\r\nb");

    // Typed as two lines and saved under a name without extension, case kept.
    answers_->then(typeName(path("Typed")));
    // The text was just saved, so New must not ask. If it did, the name step queued above would
    // meet a message box, reject it and be missing for the save dialog.
    command(101);
    typeLines({"a", "b"});
    command(104);
    QCOMPARE(answers_->shown.back().title, "File Save As");
    QCOMPARE(fileBytes(path("Typed.qls")), "a\r\nb");
    QCOMPARE(window_->windowTitle(), "Quillon - TYPED.QLS");
}

void FileCommandsTest::ctrlZEndsTheTextAndEmptyStaysEmpty() {
    // The literal is split because a hex escape takes in each hex digit that follows: written in
    // one piece, C and D would become part of the escape.
    writeFile(path("ctrlz.qls"),
              "AB\x1a"
              "CD");
    writeFile(path("empty.qls"), "");
    answers_->then(typeName(path("ctrlz.qls"))).then(press(QMessageBox::Ok));
    command(102);
    QCOMPARE(editorText(), "AB");
    QCOMPARE(answers_->shown.back().text,
             "The text of " + path("ctrlz.qls") +
                 " ends at a Ctrl-Z; what follows it was not loaded. Saving will drop it.");

    // Only a name is queued: loading a text cut at Ctrl-Z does not count as an edit, so Open comes
    // without the question about unsaved edits.
    answers_->then(typeName(path("empty.qls")));
    command(102);
    QCOMPARE(editorText(), "");
    typeLines({"gone"});
    // Four presses remove the four letters of "gone". The text is empty again but was edited, and
    // saving it must write zero bytes, with no line break added.
    for (int i = 0; i < 4; ++i)
        QTest::keyClick(window_->sourceEditor()->editor(), Qt::Key_Backspace);
    command(103);
    QCOMPARE(fileBytes(path("empty.qls")), "");
}

void FileCommandsTest::longTextsWarnBeforeTheyAreCut() {
    writeFile(path("long.qls"), QByteArray(6000, 'x'));
    answers_->then(typeName(path("long.qls"))).then(press(QMessageBox::Ok));
    command(102);
    const Shown& warning = answers_->shown.back();
    QCOMPARE(warning.text, "Only the first 4999 characters of " + path("long.qls") +
                               " were loaded. Saving will cut the file to them.");
    QCOMPARE(warning.icon, QMessageBox::Warning);
    QCOMPARE(editorText().size(), 4999);
    // The loss was announced on loading, so this save asks nothing more and shrinks the file from
    // 6000 to 4999 bytes.
    command(103);
    QCOMPARE(fileBytes(path("long.qls")), QByteArray(4999, 'x'));

    // A longer text pasted into the editor: asked first, and Cancel writes nothing.
    command(101);
    // Unlike loading, pasting does not cut: the editor holds all 5001 characters, and the limit is
    // applied only when the text is saved.
    paste(QString(5001, 'y'));
    QCOMPARE(editorText().size(), 5001);
    const QString cutQuestion =
        "The text is longer than 4999 characters. Only the first 4999 will be saved.";
    // The name is asked for first and the cut is confirmed second. Cancel at the second step must
    // leave neither a file nor a new name for the text.
    answers_->then(typeName(path("cut.qls"))).then(press(QMessageBox::Cancel));
    command(104);
    QCOMPARE(answers_->shown.back().text, cutQuestion);
    QCOMPARE(answers_->shown.back().buttons, OkCancel);
    QVERIFY(!QFile::exists(path("cut.qls")));
    QCOMPARE(window_->windowTitle(), "Quillon - (untitled)*");

    answers_->then(typeName(path("cut.qls"))).then(press(QMessageBox::Ok));
    command(104);
    QCOMPARE(fileBytes(path("cut.qls")), QByteArray(4999, 'y'));
}

// Save on an untitled text and Save As ask in different words, under different titles.
void FileCommandsTest::theTwoReplaceQuestionsDiffer() {
    struct Question {
        int command;
        QString text;
        QString title;
        QMessageBox::Icon icon;
    };
    // The expected texts differ in one space, and the titles and icons differ too, so each row is
    // compared exactly.
    const Question questions[] = {
        {103, "File exists. Replace?", "Duplicate File", QMessageBox::Warning},
        {104, "File exists.  Replace?", "Quillon", QMessageBox::Question},
    };
    writeFile(path("old.qls"), "old");
    typeLines({"new"});
    // Both rounds can use the same text because Cancel leaves it untitled and unsaved. Save shows
    // a file dialog only for an untitled text, so the checks at the end of a round also protect
    // the next one.
    for (const Question& question : questions) {
        answers_->then(typeName(path("old.qls"))).then(press(QMessageBox::Cancel));
        command(question.command);
        const Shown& asked = answers_->shown.back();
        QCOMPARE(asked.text, question.text);
        QCOMPARE(asked.title, question.title);
        QCOMPARE(asked.icon, question.icon);
        QCOMPARE(asked.buttons, OkCancel);
        QCOMPARE(fileBytes(path("old.qls")), "old");
        QCOMPARE(window_->windowTitle(), "Quillon - (untitled)*");
        QCOMPARE(window_->workspace().currentFileName, UntitledFileName);
    }

    answers_->then(typeName(path("old.qls"))).then(press(QMessageBox::Ok));
    command(104);
    QCOMPARE(fileBytes(path("old.qls")), "new");
    QCOMPARE(window_->windowTitle(), "Quillon - OLD.QLS");
}

void FileCommandsTest::exitAsksOnlyAboutUnsavedEdits() {
    typeLines({"x := 1;"});
    clickButton(*window_, 100);  // the scanner has read the edit; it is still not on disk
    answers_->then(press(QMessageBox::Cancel));
    command(105);
    QCOMPARE(answers_->shown.back().text, UnsavedQuestion);
    QCOMPARE(answers_->shown.back().title, "Quillon");
    QCOMPARE(answers_->shown.back().icon, QMessageBox::Question);
    QCOMPARE(answers_->shown.back().buttons, YesNoCancel);
    QCOMPARE(answers_->shown.back().detail, "The untitled program has edits that are not saved.");
    QVERIFY(window_->isVisible());

    // Yes, then the save dialog cancelled: the text is not safe, so the program goes on.
    answers_->then(press(QMessageBox::Yes)).then(cancelDialog());
    command(105);
    QVERIFY(window_->isVisible());

    answers_->then(typeName(path("saved.qls")));
    command(104);
    command(105);  // right after a save: no question
    // The four are the cancelled question, the question answered with Yes, the cancelled save
    // dialog and the dialog of Save As. The last Exit added none.
    QCOMPARE(answers_->shown.size(), 4u);
    QVERIFY(!window_->isVisible());
    QCOMPARE(fileBytes(path("saved.qls")), "x := 1;");
}

void FileCommandsTest::closeButtonAsksLikeExit() {
    typeLines({"kept"});
    answers_->then(press(QMessageBox::Cancel));
    // close() returns false when the window refuses the close event, which is how Cancel shows
    // here.
    QVERIFY(!window_->close());
    QCOMPARE(answers_->shown.back().text, UnsavedQuestion);
    QVERIFY(window_->isVisible());

    answers_->then(press(QMessageBox::Yes)).then(typeName(path("kept.qls")));
    QVERIFY(window_->close());
    QCOMPARE(fileBytes(path("kept.qls")), "kept");

    // No question at all when nothing is unsaved.
    window_->show();
    // The earlier close only hid the window, so the same object can be shown and closed again. The
    // count stays at three: two questions and one save dialog.
    QVERIFY(window_->close());
    QCOMPARE(answers_->shown.size(), 3u);
}

void FileCommandsTest::newAndOpenAskAboutUnsavedEdits() {
    typeLines({"first"});
    answers_->then(press(QMessageBox::Cancel));
    command(101);
    QCOMPARE(answers_->shown.back().text, UnsavedQuestion);
    QCOMPARE(editorText(), "first");

    answers_->then(press(QMessageBox::No));
    command(101);
    QCOMPARE(editorText(), "");

    writeFile(path("other.qls"), "other");
    typeLines({"second"});
    // Yes on an untitled text puts a save dialog between the question and the open dialog. The
    // order of the names proves that the old text is stored before another file is chosen.
    answers_->then(press(QMessageBox::Yes))
        .then(typeName(path("second.qls")))
        .then(typeName(path("other.qls")));
    command(102);
    QCOMPARE(fileBytes(path("second.qls")), "second");
    QCOMPARE(editorText(), "other");
    QCOMPARE(window_->windowTitle(), "Quillon - OTHER.QLS");
}

void FileCommandsTest::failedWriteKeepsTheTextUnsaved() {
    answers_->then(typeName(path("kept.qls")));
    typeLines({"kept"});
    command(104);
    // Typing after the save makes the text differ from the disk again, so the failed saves below
    // have unsaved edits that they must not mark as saved.
    typeLines({" more"});

    // The directory "missing" is never created, so the system's own reason for the failure ends up
    // in the box.
    const QString nowhere = path("missing/new.qls");
    answers_->then(typeName(nowhere)).then(press(QMessageBox::Ok));
    command(104);
    QCOMPARE(answers_->shown.back().text,
             "The file " + nowhere + " could not be written: No such file or directory.");
    QCOMPARE(answers_->shown.back().icon, QMessageBox::Warning);

    // A device where the file should be: the replace question, then the refused write.
    QVERIFY(QFile::link("/dev/full", path("full.qls")));
    answers_->then(typeName(path("full.qls")))
        .then(press(QMessageBox::Ok))   // replace
        .then(press(QMessageBox::Ok));  // the error
    command(104);
    QCOMPARE(answers_->shown.back().text,
             "The file " + path("full.qls") + " could not be written: it is not a regular file.");

    // Neither failed save may take over the new name or clear the star, and Exit must still ask,
    // naming the file that was last saved.
    QCOMPARE(window_->windowTitle(), "Quillon - KEPT.QLS*");
    QCOMPARE(window_->workspace().currentFileName, path("kept.qls").toStdString());
    answers_->then(press(QMessageBox::Cancel));
    command(105);
    QCOMPARE(answers_->shown.back().text, UnsavedQuestion);
    QCOMPARE(answers_->shown.back().detail, path("kept.qls") + " has edits that are not saved.");
}

void FileCommandsTest::readOnlyDirectoryRefusesTheWrite() {
    // Permission bits do not stop root, so the write would succeed and the expected box would not
    // come.
    if (geteuid() == 0) QSKIP("root writes into a read-only directory");
    typeLines({"text"});
    // Read and execute still let the directory be listed and entered; without the write bit no
    // file can be created in it.
    QVERIFY(QFile::setPermissions(dir_->path(), QFile::ReadOwner | QFile::ExeOwner));
    answers_->then(typeName(path("denied.qls"))).then(press(QMessageBox::Ok));
    command(104);
    // Restored before the comparisons, because a failed one leaves the test at once and the
    // temporary directory could then not be emptied.
    QFile::setPermissions(dir_->path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QCOMPARE(answers_->shown.back().text,
             "The file " + path("denied.qls") + " could not be written: Permission denied.");
    QCOMPARE(window_->windowTitle(), "Quillon - (untitled)");
}

void FileCommandsTest::failedOpenChangesNothing() {
    answers_->then(typeName(path("kept.qls")));
    typeLines({"kept"});
    command(104);

    const QString missing = path("missing.qls");
    answers_->then(typeName(missing)).then(press(QMessageBox::Ok));
    command(102);
    QCOMPARE(answers_->shown.back().text,
             "The file " + missing + " could not be read: No such file or directory.");
    QCOMPARE(answers_->shown.back().icon, QMessageBox::Warning);
    QCOMPARE(editorText(), "kept");
    QCOMPARE(window_->windowTitle(), "Quillon - KEPT.QLS");
    QCOMPARE(window_->workspace().currentFileName, path("kept.qls").toStdString());
}

// A named pipe, a device or a directory is refused with a box, from the dialog and from the
// command line, and the open never waits for a writer to the pipe.
void FileCommandsTest::openRefusesWhatIsNotARegularFileAtOnce() {
    answers_->then(typeName(path("kept.qls")));
    typeLines({"kept"});
    command(104);
    const QString pipe = path("pipe.qls");
    // Mode 0600 lets the owner read and write the pipe, so a refusal is due to its kind and not to
    // missing rights.
    QCOMPARE(mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    // Should Open wait for a writer, one comes after a while, so that the test fails, not hangs.
    std::atomic<bool> writerCame = false;
    // The writer waits up to 100 times 50 ms, about five seconds. If a comparison below fails and
    // leaves early, the jthread's destructor requests a stop and joins, so the thread cannot
    // outlive the variables it refers to.
    std::jthread writer([&](const std::stop_token& stop) {
        for (int i = 0; i < 100 && !stop.stop_requested(); ++i) std::this_thread::sleep_for(50ms);
        if (stop.stop_requested()) return;
        // Opening a pipe for writing without blocking fails while no reader has it open. Success
        // therefore means that the window is waiting in its own open, and this writer releases it.
        int fd = ::open(QFile::encodeName(pipe).constData(), O_WRONLY | O_NONBLOCK);
        if (fd >= 0) writerCame = true, ::close(fd);
    });
    struct Case {
        QString path;
        bool fromDialog;
        QString reason;
    };
    const QString pipeReason = "it is a named pipe, not a regular file";
    for (const Case& c : {Case{pipe, true, pipeReason}, Case{pipe, false, pipeReason},
                          Case{"/dev/null", false, "it is a device, not a regular file"},
                          Case{dir_->path(), false, "it is a directory, not a file"}}) {
        // The dialog case needs two answers, the name and the box. The direct call shows only the
        // box.
        if (c.fromDialog) answers_->then(typeName(c.path));
        answers_->then(press(QMessageBox::Ok));
        if (c.fromDialog)
            command(102);
        else
            window_->openSourceFile(QFile::encodeName(c.path).toStdString());
        QCOMPARE(answers_->shown.back().text,
                 "The file " + c.path + " could not be read: " + c.reason + ".");
        QCOMPARE(editorText(), "kept");
        QCOMPARE(window_->windowTitle(), "Quillon - KEPT.QLS");
    }
    writer.request_stop();
    // Joined before the flag is read, so the thread can no longer change it.
    writer.join();
    QVERIFY(!writerCame);
}

void FileCommandsTest::charactersWithoutAByteAreToldBeforeSaving() {
    // In Latin-1 the é is the single byte E9, while the euro sign lies outside it, so the six
    // characters are saved as six bytes with "?" as the last.
    paste(QString::fromUtf8("caf\u00e9 \u20ac"));  // é has a byte, € has none
    const QString told =
        "The text holds characters that a source file cannot hold. They will be saved as \"?\".";
    answers_->then(typeName(path("euro.qls"))).then(press(QMessageBox::Cancel));
    command(104);
    QCOMPARE(answers_->shown.back().text, told);
    // The question comes after the dialog but before anything is written, so Cancel leaves no file
    // under the chosen name.
    QVERIFY(!QFile::exists(path("euro.qls")));

    answers_->then(typeName(path("euro.qls"))).then(press(QMessageBox::Ok));
    command(104);
    QCOMPARE(fileBytes(path("euro.qls")), "caf\xe9 ?");
}

void FileCommandsTest::newUserWalkThrough() {
    QFile example(QUILLON_SOURCE_DIR "/examples/small.qls");
    QVERIFY(example.open(QIODevice::ReadOnly));
    // Trimming drops the line break at the end of the example, which would otherwise give an empty
    // last line to type. The saved file is therefore compared without a closing line break.
    const QStringList lines = QString::fromLatin1(example.readAll()).trimmed().split('\n');
    typeLines(lines);
    for (int i = 0; i < 3; ++i) clickButton(*window_, 100);
    answers_->then(typeName(path("walk")));
    command(104);
    command(105);
    QVERIFY(!window_->isVisible());
    const QByteArray saved = fileBytes(path("walk.qls"));
    QCOMPARE(saved, lines.join("\r\n").toLatin1());

    // A new window stands for a new start of the program: nothing is left of the first but the
    // file on disk, while the answers go on in the same queue and record.
    window_ = std::make_unique<MainWindow>();
    window_->show();
    answers_->then(typeName(path("walk.qls")));
    command(102);
    QCOMPARE(editorText(), lines.join('\n'));
    // Queued before the press, because the box opens while the press is still being carried out.
    answers_->then(press(QMessageBox::Ok));
    clickButton(*window_, 400);  // compiles
    QCOMPARE(answers_->shown.back().text, "Compile Successful");
    // The same button does the next thing on its second press: after a successful compile it
    // writes the quad file and opens no box.
    clickButton(*window_, 400);  // writes the quad file
    QCOMPARE(window_->workspace().status.text(), "Quad file: WALK.QAD");
    QVERIFY(fileBytes(path("WALK.qad")).startsWith("Integers:\r\n"));
    // Compiling and writing the quad file must leave the source on disk byte for byte as it was.
    QCOMPARE(fileBytes(path("walk.qls")), saved);
    command(105);
    QVERIFY(!window_->isVisible());
}

// Makes a main() that creates the QApplication and runs the test class. The moc output is included
// here because a class with Q_OBJECT is defined in a source file and not in a header.
QTEST_MAIN(FileCommandsTest)
#include "file_commands_test.moc"
