// Errors and warnings in the real window: the box with its detail, standing clear of the Parse
// Stack; the editor's mark under the token, which stays after the box and the reset and goes at
// the next edit or press; its tooltip; the yellow marks of a compilation's warnings.

#include <QHelpEvent>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QToolTip>

#include "error_marks.h"
#include "gui_helpers.h"
#include "source_editor.h"

namespace {

// What was read from a message box while it stood open; the box is gone by the time the checks
// run.
struct SeenBox {
    QString text, detail;
    // Stays -1 if no box opened, which tells that case apart from a box that opened with no marks
    // (0).
    int marksWhileOpen = -1;
    QRect box, parseStack;  // global
};

// Clicks the button until a box has opened and been answered with OK; what it showed.
SeenBox pressUntilABox(MainWindow& window, int buttonId) {
    SeenBox seen;
    whenModalOpens<QMessageBox>([&](QMessageBox& box) {
        seen.text = box.text();
        seen.detail = box.informativeText();
        seen.box = box.frameGeometry();
        seen.marksWhileOpen = static_cast<int>(window.sourceEditor()->errorMarks().size());
        QWidget* stack = paneView(window, 150);
        // A child widget's own position is relative to its parent, so it is mapped to the screen
        // to be comparable with the box's frame.
        seen.parseStack = QRect(stack->mapToGlobal(QPoint(0, 0)), stack->size());
        // Comes last, because the click closes the box and lets the waiting press return.
        box.button(QMessageBox::Ok)->click();
    });
    for (int press = 0; press < 2000 && seen.text.isEmpty(); ++press) clickButton(window, buttonId);
    return seen;
}

// Looks the object up by type among the editor's descendants, so it relies on ErrorMarks staying
// somewhere below the source editor in the object tree.
ErrorMarks* marksOf(const MainWindow& window) {
    return window.sourceEditor()->findChild<ErrorMarks*>();
}

}  // namespace

// Qt Test calls the private slots itself: init and cleanup go around each test and each data row,
// and wrongPrograms_data feeds wrongPrograms through the matching name.
class ErrorMarksTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void wrongPrograms_data();
    void wrongPrograms();
    void theMarkGoesAtTheNextEditOrPress();
    void hoveringTheMarkShowsTheDetail();
    void warningsAreListedAndMarkedYellow();
    void theRunsPlaceShowsOverTheMarks();

private:
    std::unique_ptr<MainWindow> window_;
};

// A new window for each row keeps text and marks from carrying over. Waiting for exposure matters
// because the tests compare screen geometry and hover at pixel positions.
void ErrorMarksTest::init() {
    window_ = std::make_unique<MainWindow>();
    window_->show();
    QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
}

void ErrorMarksTest::cleanup() { window_.reset(); }

void ErrorMarksTest::wrongPrograms_data() {
    QTest::addColumn<QString>("source");
    QTest::addColumn<int>("button");
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("detail");
    QTest::addColumn<QString>("marked");
    // "whiel" passes as a name, so the error only shows at the next token: the mark falls on "x"
    // at column 9, not on the misspelt word.
    QTest::newRow("misspelt keyword")
        << "program p;\nbegin\n  whiel x := 1\nend." << 200 << "Parse Error"
        << "Line 3, column 9: expected \":=\", found \"x\". Did you mean \"while\"?"
        << "x";
    QTest::newRow("unknown name") << "program p;\nbegin\n  total := 1;\nend." << 300
                                  << "Unknown identifier"
                                  << "Unknown identifier \"total\" at line 3, column 3."
                                  << "total";
    // The mark runs from the brace to the end of the text, across a line break.
    // QTextCursor::selectedText gives such a break as a paragraph separator, not "\n", hence the
    // expected string.
    QTest::newRow("comment that never closes")
        << "program p;\nvar x : integer;\nbegin { x := 1;\nend." << 200 << "Parse Error"
        << "Line 3, column 7: expected \"end\", \"readln\", \"write\", \"writeln\", \"if\", "
           "\"while\" or a name, found the end of the text. The comment that begins at line 3, "
           "column 7 is never closed by a \"}\"."
        << QString("{ x := 1;") + QChar::ParagraphSeparator + "end.";
    // The place right after the line's last token: its last character shows it.
    QTest::newRow("missing semicolon")
        << "program p;\nvar x : integer;\nbegin\n  x := 1\n  x := 2;\nend." << 300 << "Parse Error"
        << "Line 4, column 9: missing \";\" at the end of line 4."
        << "1";
}

void ErrorMarksTest::wrongPrograms() {
    QFETCH(QString, source);
    QFETCH(int, button);
    window_->sourceEditor()->editor()->setPlainText(source);
    SeenBox seen = pressUntilABox(*window_, button);
    QTEST(seen.text, "box");
    QTEST(seen.detail, "detail");
    QVERIFY2(!seen.box.intersects(seen.parseStack), "the box covers the Parse Stack");
    QCOMPARE(seen.marksWhileOpen, 1);  // the place shows while the box explains it
    // After OK every pane is empty, but the mark stays on the token.
    QCOMPARE(paneView(*window_, 150)->rowCount(), 0);
    QList<QTextEdit::ExtraSelection> marks = window_->sourceEditor()->errorMarks();
    // Stops the test here if the count is off, so that marks[0] below is never read from an empty
    // list.
    QCOMPARE(marks.size(), 1);
    QTEST(marks[0].cursor.selectedText(), "marked");
    QCOMPARE(marks[0].format.underlineStyle(), QTextCharFormat::WaveUnderline);
    QCOMPARE(marks[0].format.underlineColor(), QColor(Qt::red));
}

// Clears the mark in two ways, each from a fresh error: first by pressing another button, then by
// typing. The End key only moves the caret; the space typed after it is the edit, and it counts
// although it adds no token.
void ErrorMarksTest::theMarkGoesAtTheNextEditOrPress() {
    QPlainTextEdit* editor = window_->sourceEditor()->editor();
    editor->setPlainText("program p begin end.");
    pressUntilABox(*window_, 200);
    QCOMPARE(window_->sourceEditor()->errorMarks().size(), 1);
    clickButton(*window_, 100);  // Scan
    QCOMPARE(window_->sourceEditor()->errorMarks().size(), 0);

    pressUntilABox(*window_, 300);
    QCOMPARE(window_->sourceEditor()->errorMarks().size(), 1);
    editor->setFocus();
    QTest::keyClick(editor, Qt::Key_End);
    QTest::keyClicks(editor, " ");
    QCOMPARE(window_->sourceEditor()->errorMarks().size(), 0);
}

void ErrorMarksTest::hoveringTheMarkShowsTheDetail() {
    QPlainTextEdit* editor = window_->sourceEditor()->editor();
    editor->setPlainText("program p;\nbegin\n  y := 1;\nend.");
    pressUntilABox(*window_, 300);
    QTextCursor onY(editor->document());
    // "program p;" and its line break take positions 0 to 10, "begin" and its break 11 to 16, the
    // two spaces 17 and 18.
    onY.setPosition(19);  // the y of line 3
    QRect place = editor->cursorRect(onY);
    // cursorRect gives the thin caret at the left edge of the letter, in viewport coordinates; two
    // pixels to the right lies within the letter. The event therefore goes to the viewport, not to
    // the editor.
    QPoint inside = place.center() + QPoint(2, 0);
    QHelpEvent hover(QEvent::ToolTip, inside, editor->viewport()->mapToGlobal(inside));
    QApplication::sendEvent(editor->viewport(), &hover);
    QTRY_COMPARE(QToolTip::text(), QString("Unknown identifier \"y\" at line 3, column 3."));
    QCOMPARE(marksOf(*window_)->toolTipAt(0), QString());  // "program" is not marked
}

// Warnings don't stop the compilation, so the box reports success and lists them. The number wraps
// to 16 signed bits: 99999 - 2 * 65536 = -31073.
void ErrorMarksTest::warningsAreListedAndMarkedYellow() {
    QPlainTextEdit* editor = window_->sourceEditor()->editor();
    editor->setPlainText("program p;\nconst k = 1;\nbegin\n  k := 99999;\nend.");
    SeenBox seen = pressUntilABox(*window_, 300);
    QCOMPARE(seen.text, QString("Compile Successful"));
    QCOMPARE(seen.marksWhileOpen, 2);
    QCOMPARE(seen.detail,
             QString("Warning at line 4, column 3: \"k\" is a constant, and the assignment "
                     "changes it.\nWarning at line 4, column 8: \"99999\" is above 32767 and "
                     "becomes -31073."));
    QList<QTextEdit::ExtraSelection> marks = window_->sourceEditor()->errorMarks();
    QCOMPARE(marks.size(), 2);
    QCOMPARE(marks[0].cursor.selectedText(), QString("k"));
    QCOMPARE(marks[1].cursor.selectedText(), QString("99999"));
    for (const QTextEdit::ExtraSelection& mark : marks)
        QCOMPARE(mark.format.underlineStyle(), QTextCharFormat::SingleUnderline);
    // The tooltip leaves out the line and column that the box gives, as the mark itself shows the
    // place.
    QCOMPARE(marksOf(*window_)->toolTipAt(marks[1].cursor.selectionStart()),
             QString("Warning: \"99999\" is above 32767 and becomes -31073."));
    // The picture, to look at what a student sees.
    window_->grab().save(QUILLON_BINARY_DIR "/warnings.png");
}

void ErrorMarksTest::theRunsPlaceShowsOverTheMarks() {
    QPlainTextEdit* editor = window_->sourceEditor()->editor();
    editor->setPlainText("program p;\nvar x : integer;\nbegin\n  x := 99999;\nend.");
    pressUntilABox(*window_, 300);
    QCOMPARE(window_->sourceEditor()->errorMarks().size(), 1);
    control<QAction>(*window_, "menu108")->trigger();
    auto* run = control<QWidget>(*window_, "RunWindow");
    QVERIFY(run);
    QTest::mouseClick(control<QPushButton>(*run, "runStep"), Qt::LeftButton);
    // Reads the editor's whole selection list, not just errorMarks(). Setting extra selections
    // replaces the previous list, so warnings and the run's place must be handed over together;
    // more than one entry shows that the step added its own after the warning.
    QList<QTextEdit::ExtraSelection> marks = editor->extraSelections();
    QVERIFY(marks.size() > 1);
    QCOMPARE(marks[0].cursor.selectedText(), QString("99999"));  // the warning stays beneath
    QCOMPARE(marks[0].format.underlineStyle(), QTextCharFormat::SingleUnderline);
}

QTEST_MAIN(ErrorMarksTest)
#include "error_marks_test.moc"
