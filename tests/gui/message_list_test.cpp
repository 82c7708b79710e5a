// The message list below the work area in the real window: a row for each box and each of the
// scanner's warnings, a click (or Enter) that marks the place in the editor and goes back to the
// state just before the press, the mark kept until an edit, New clearing the list, the window
// growing by the list's height with the client area as it was, and what assistants hear.

#include <QtGui/private/qguiapplication_p.h>
#include <QtGui/qpa/qplatformaccessibility.h>
#include <QtGui/qpa/qplatformintegration.h>
#include <QAccessible>
#include <QHeaderView>
#include <QLabel>
#include <QLayout>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QScreen>
#include <QTreeWidget>

#include "explanation_line.h"
#include "gui_helpers.h"
#include "message_list.h"
#include "message_view.h"
#include "source_editor.h"
#include "zoom.h"

namespace {

// The columns in order: the press, the place and the message. The row must exist, because
// topLevelItem() gives null past the end and the item is read at once.
QStringList rowTexts(const QTreeWidget& rows, int row) {
    QTreeWidgetItem* item = rows.topLevelItem(row);
    return {item->text(0), item->text(1), item->text(2)};
}

}  // namespace

// Each test has a window of its own, so the list and the history start empty. The usual course is
// to put a text in the editor, press a button until a box is recorded, and then compare the row,
// the editor's marks, the standing label and the history with one another. The boxes are recorded
// and answered through recorded_->boxes, so a press that fails returns without a dialog to close.
class MessageListTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void aFailedRunIsListedWithItsPressAndPlace_data();
    void aFailedRunIsListedWithItsPressAndPlace();
    void aClickMarksThePlaceAndBackGoesJustBeforeThePress();
    void theKeyboardAloneChoosesAndGoesBack();
    void theScannersWarningsAreMarkedAndListedWithoutABox();
    void newClearsTheListAndAnEditDoesNot();
    void theWindowGrowsByTheListAndTheClientAreaStays_data();
    void theWindowGrowsByTheListAndTheClientAreaStays();
    void fitToScreenCountsTheList();
    void assistantsHearANewMessage();

private:
    MainWindow& window() { return recorded_->window; }
    QTreeWidget* rows() { return window().messageView()->rows(); }
    QPushButton* goButton() { return window().messageView()->goButton(); }
    QString standing() { return window().messageView()->standingLabel()->text(); }
    const History& history() { return window().recording().history(); }
    // Ctrl+M is a toggle, so this is for a folded list; a second call would fold it away again.
    // The wait covers the time until the list is really visible, which clickRow needs.
    void showList() {
        QTest::keyClick(&window(), Qt::Key_M, Qt::ControlModifier);
        QTRY_VERIFY(rows()->isVisible());
    }
    // Clicks the button until a box has been shown; the presses it took.
    int pressUntilABox(int buttonId) {
        // Counting from the present size leaves out boxes of earlier runs. The press that raised
        // the box is included in the result, and the limit ends the loop with 2000 if no box ever
        // comes.
        std::size_t boxes = recorded_->boxes.shown.size();
        int presses = 0;
        while (recorded_->boxes.shown.size() == boxes && presses < 2000) {
            clickButton(window(), buttonId);
            ++presses;
        }
        return presses;
    }
    void clickRow(int row) {
        // visualItemRect() answers in the viewport's coordinates, so the click goes to the
        // viewport and not to the tree widget around it.
        QRect place = rows()->visualItemRect(rows()->topLevelItem(row));
        QTest::mouseClick(rows()->viewport(), Qt::LeftButton, {}, place.center());
    }

    std::unique_ptr<RecordedWindow> recorded_;
};

void MessageListTest::init() {
    recorded_ = std::make_unique<RecordedWindow>();
    window().show();
    QVERIFY(QTest::qWaitForWindowExposed(&window()));
}

void MessageListTest::cleanup() { recorded_.reset(); }

void MessageListTest::aFailedRunIsListedWithItsPressAndPlace_data() {
    QTest::addColumn<QString>("source");
    QTest::addColumn<int>("button");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("place");
    QTest::addColumn<QString>("message");
    // The misspelt word is taken as an identifier, so the error falls on the token after it: two
    // spaces, five letters and a space put "x" in column 9.
    QTest::newRow("Parse") << "program p;\nbegin\n  whiel x := 1\nend." << 200 << "Parse"
                           << "line 3, column 9"
                           << "Parse Error: expected \":=\", found \"x\". Did you mean \"while\"?";
    QTest::newRow("Compile") << "program p;\nbegin\n  total := 1;\nend." << 300 << "Compile"
                             << "line 3, column 3"
                             << "Unknown identifier \"total\"";
}

void MessageListTest::aFailedRunIsListedWithItsPressAndPlace() {
    QFETCH(QString, source);
    QFETCH(int, button);
    window().sourceEditor()->editor()->setPlainText(source);
    clickButton(window(), 100);  // a Scan first: the press is counted within its own run
    int presses = pressUntilABox(button);
    const ShownBox& box = recorded_->boxes.shown.back();
    QCOMPARE(rows()->topLevelItemCount(), 1);
    QFETCH(QString, caption);
    QFETCH(QString, place);
    QFETCH(QString, message);
    QCOMPARE(rowTexts(*rows(), 0),
             QStringList({caption + ": press " + QString::number(presses), place, message}));
    // The box as it was, and after OK the panes emptied as before.
    QCOMPARE(rows()->topLevelItem(0)->toolTip(2),
             QString::fromStdString(box.text + "\n" + box.detail));
    QCOMPARE(paneView(window(), 150)->rowCount(), 0);
}

void MessageListTest::aClickMarksThePlaceAndBackGoesJustBeforeThePress() {
    window().sourceEditor()->editor()->setPlainText("program p;\nbegin\n  whiel x := 1\nend.");
    showList();
    QVERIFY(!goButton()->isEnabled());
    pressUntilABox(200);
    // done() still counts the failing press, so one less is the state just before it. If the 12th
    // press fails, this is 11: the label must name press 12, and going back must leave 11 presses
    // done. Only Parse has been pressed, so the count in the history and the count in the run
    // agree.
    std::size_t failing = history().done() - 1;
    clickRow(0);
    // The chosen place stands out where the failure is; the cursor is on it.
    QList<QTextEdit::ExtraSelection> marks = window().sourceEditor()->errorMarks();
    QCOMPARE(marks.size(), 1);
    QCOMPARE(marks[0].cursor.selectedText(), QString("x"));
    QCOMPARE(window().sourceEditor()->lineOf(window().sourceEditor()->cursorPosition()), 3);
    QCOMPARE(standing(), QString("Shown at Parse: press %1.").arg(failing + 1));
    QVERIFY(goButton()->isEnabled());

    QTest::mouseClick(goButton(), Qt::LeftButton);
    QCOMPARE(history().done(), failing);
    QVERIFY(paneView(window(), 150)->rowCount() > 0);  // the Parse Stack just before the error
    QVERIFY(standing().endsWith("the panes show the state just before it."));
    // The panes already stand where the button would lead, so there is nothing left for it to do.
    QVERIFY(!goButton()->isEnabled());
    QCOMPARE(window().sourceEditor()->errorMarks().size(), 1);  // the mark stays through Back

    // One press is enough, because the state is the one just before the error. A repeated failure
    // gets a row of its own, unlike a repeated warning.
    clickButton(window(), 200);  // the failing press again: the same box, a second row
    QCOMPARE(rows()->topLevelItemCount(), 2);
    QCOMPARE(window().sourceEditor()->errorMarks().size(), 1);  // the failure's and the chosen
    clickButton(window(), 100);
    QCOMPARE(window().sourceEditor()->errorMarks().size(), 1);  // the chosen, through a press

    QPlainTextEdit* editor = window().sourceEditor()->editor();
    editor->setFocus();
    QTest::keyClick(editor, Qt::Key_End);
    // Typed with a key, so the editor sees an ordinary edit. End comes first to keep the space out
    // of a word.
    QTest::keyClicks(editor, " ");
    QCOMPARE(window().sourceEditor()->errorMarks().size(), 0);  // until the next edit
    QCOMPARE(rows()->topLevelItemCount(), 2);
    // The row outlives the run it came from. It can still be chosen, but the states it pointed to
    // can no longer be reached, so the label says why and the button stays off.
    clickRow(0);
    QVERIFY(standing().endsWith("an edit of the text ended it."));
    QVERIFY(!goButton()->isEnabled());
}

void MessageListTest::theKeyboardAloneChoosesAndGoesBack() {
    window().sourceEditor()->editor()->setPlainText("program p;\nbegin\n  total := 1;\nend.");
    pressUntilABox(300);
    std::size_t failing = history().done() - 1;
    showList();
    rows()->setFocus();
    // Home selects the first row and Return chooses it, doing together what one click does in the
    // test above.
    QTest::keyClick(rows(), Qt::Key_Home);
    QTest::keyClick(rows(), Qt::Key_Return);
    QCOMPARE(window().sourceEditor()->errorMarks().size(), 1);
    QVERIFY(goButton()->isEnabled());
    // Tab must leave the list for the button instead of moving between rows, or the button could
    // not be reached from the keyboard.
    QTest::keyClick(rows(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), goButton());
    QTest::keyClick(goButton(), Qt::Key_Space);
    QCOMPARE(history().done(), failing);
}

void MessageListTest::theScannersWarningsAreMarkedAndListedWithoutABox() {
    window().sourceEditor()->editor()->setPlainText("program my_var;\nbegin\nend. { open");
    // Scans until the class of the last token says the text has ended; the limit of 40 keeps a
    // scanner that never gets there from hanging the test.
    for (int press = 0; press < 40 && window().workspace().registers.lastTokenClass != "_endfile";
         ++press)
        clickButton(window(), 100);
    QVERIFY(recorded_->boxes.shown.empty());
    QCOMPARE(rows()->topLevelItemCount(), 2);
    // The first column is dropped, so the test does not depend on which press met the character.
    QCOMPARE(
        rowTexts(*rows(), 0).mid(1),
        QStringList({"line 1, column 11",
                     "Warning: the character \"_\" is passed over: no token begins with it."}));
    QCOMPARE(rowTexts(*rows(), 1).mid(1),
             QStringList({"line 3, column 6",
                          "Warning: the comment is never closed by a \"}\", "
                          "so it runs to the end of the text."}));
    QList<QTextEdit::ExtraSelection> marks = window().sourceEditor()->errorMarks();
    QCOMPARE(marks.size(), 2);
    QCOMPARE(marks[0].cursor.selectedText(), QString("_"));
    // With no closing brace the comment reaches the end of the text, and so does its mark.
    QCOMPARE(marks[1].cursor.selectedText(), QString("{ open"));
    for (const QTextEdit::ExtraSelection& mark : marks)
        QCOMPARE(mark.format.underlineStyle(), QTextCharFormat::SingleUnderline);

    // Back to the start and the same run again: the warnings are listed once.
    while (window().recording().back()) continue;
    window().refresh();
    for (int press = 0; press < 40 && window().workspace().registers.lastTokenClass != "_endfile";
         ++press)
        clickButton(window(), 100);
    QCOMPARE(rows()->topLevelItemCount(), 2);
}

void MessageListTest::newClearsTheListAndAnEditDoesNot() {
    QPlainTextEdit* editor = window().sourceEditor()->editor();
    editor->setPlainText("program p begin end.");
    pressUntilABox(200);
    QCOMPARE(rows()->topLevelItemCount(), 1);
    editor->setFocus();
    QTest::keyClick(editor, Qt::Key_End);
    QTest::keyClicks(editor, " ");
    QCOMPARE(rows()->topLevelItemCount(), 1);
    // The answer must be waiting before New is triggered, since the changed text makes it ask
    // about saving. No lets it go on without writing a file.
    recorded_->boxes.answers = {BoxAnswer::No};  // "File modified.  Save?"
    window().findChild<QAction*>("menu101")->trigger();
    QCOMPARE(rows()->topLevelItemCount(), 0);
}

void MessageListTest::theWindowGrowsByTheListAndTheClientAreaStays_data() {
    QTest::addColumn<double>("zoom");
    QTest::newRow("100%") << 1.0;
    QTest::newRow("200%") << 2.0;
}

void MessageListTest::theWindowGrowsByTheListAndTheClientAreaStays() {
    QFETCH(double, zoom);
    window().zoom().setFactor(zoom);
    window().sourceEditor()->editor()->setPlainText(
        "program my_var;\nvar x : integer;\nbegin\n  x := 1\n  x := 2;\nend.");
    // Scans over the underscore followed by a compilation up to the missing semicolon give the
    // list more than one row, so row 1 exists for the click before the picture is taken.
    for (int press = 0; press < 3; ++press) clickButton(window(), 100);
    pressUntilABox(300);
    // 551 x 440 at 100% and 1102 x 880 at 200%.
    QCOMPARE(window().clientArea()->size(), window().zoom().scaled(QSize(551, 440)));
    // Settles any pending layout first, so that the folded size is the final one; it is the base
    // for the growth and for the last comparison.
    window().layout()->activate();
    QSize folded = window().size();
    QVERIFY(folded.height() > window().clientArea()->height());
    QRect client(window().clientArea()->mapTo(&window(), QPoint(0, 0)),
                 window().clientArea()->size());
    showList();
    // The window is resized through the event loop, so the height is awaited. At 200% it must grow
    // by twice MessageView::Height.
    QTRY_COMPARE(window().height(), folded.height() + window().zoom().scaled(MessageView::Height));
    QCOMPARE(window().width(), folded.width());
    QCOMPARE(
        QRect(window().clientArea()->mapTo(&window(), QPoint(0, 0)), window().clientArea()->size()),
        client);
    QWidget* view = window().messageView();
    // Below the line that explains the press in effect, which is always shown.
    int line = window().zoom().scaled(ExplanationLine::Height);
    // QRect::bottomLeft() is the last row of pixels inside the rectangle, so one more is the first
    // row below it: a client area from y = 30 with height 440 ends at 469, and the explanation
    // line starts at 470.
    QCOMPARE(view->mapTo(&window(), QPoint(0, 0)), client.bottomLeft() + QPoint(0, 1 + line));
    QCOMPARE(view->width(), client.width());
    clickRow(1);
    // The picture is for looking at; no check reads it.
    window().grab().save(picturePath(zoom == 1.0 ? "messages-100.png" : "messages-200.png"));

    QTest::keyClick(&window(), Qt::Key_M, Qt::ControlModifier);  // folded away again
    // Folding must give back exactly the size from before, with nothing left over from the growth.
    QTRY_COMPARE(window().size(), folded);
}

// From a zoom larger than the screen allows, so that the list's height then is not its height
// at the fitted zoom.
void MessageListTest::fitToScreenCountsTheList() {
    showList();
    window().zoom().setFactor(3.0);
    QRect room = window().screen()->availableGeometry();
    window().findChild<QAction*>("menuFitToScreen")->trigger();
    double fitted = window().zoom().factor();
    // frameGeometry() includes the title bar and borders, which must fit on the screen as well.
    QVERIFY(room.contains(window().frameGeometry()));
    // A step more would not fit: the client area and the list grow by it past the room.
    QSize around = window().frameGeometry().size() - window().clientArea()->size() -
                   QSize(0, window().messageView()->height());
    // Shows that the fitted zoom is the largest possible in steps of 0.05. From 1.5 the next width
    // would be 551 * 1.55, rounded to 854, plus what surrounds the client area. Exceeding the room
    // in one direction is enough, as the tighter one sets the limit.
    QVERIFY(qRound(551 * (fitted + 0.05)) + around.width() > room.width() ||
            qRound((440 + MessageView::Height) * (fitted + 0.05)) + around.height() >
                room.height());
}

void MessageListTest::assistantsHearANewMessage() {
    QStringList heard;
    // The handler is a plain function pointer and can capture nothing, so it reaches the local
    // list through this static pointer.
    static QStringList* log = nullptr;
    log = &heard;
    QAccessible::installUpdateHandler([](QAccessibleEvent* event) {
        // Other widgets and other kinds of event also pass through here; only alerts from the list
        // itself count.
        if (event->object() && event->object()->objectName() == "messageRows" &&
            event->type() == QAccessible::Alert)
            *log << QAccessible::queryAccessibleInterface(event->object())
                        ->text(QAccessible::Description);
    });
    // Qt drops accessibility updates while accessibility is inactive, as it is when no assistant
    // runs, so the handler would hear nothing without this.
    QGuiApplicationPrivate::platformIntegration()->accessibility()->setActive(true);
    showList();
    window().sourceEditor()->editor()->setPlainText("program p;\nbegin\n  total := 1;\nend.");
    pressUntilABox(300);
    // Comparing the whole list also checks that the message was announced exactly once. Only
    // Compile has been pressed, so the press number equals the history's count.
    QCOMPARE(heard, QStringList{"New message: Unknown identifier \"total\"; line 3, column 3; "
                                "Compile: press " +
                                QString::number(history().done())});
    QAccessibleInterface* list = QAccessible::queryAccessibleInterface(rows());
    QCOMPARE(list->text(QAccessible::Name), QString("Messages"));
    // Puts Qt's own handling back before the list that the handler writes to goes out of scope.
    QAccessible::installUpdateHandler(nullptr);
    QGuiApplicationPrivate::platformIntegration()->accessibility()->setActive(false);
}

QTEST_MAIN(MessageListTest)
#include "message_list_test.moc"
