// The window from the keyboard alone: keys that press the buttons, Tab out of the editor and
// Ctrl+Tab for a tab character, menu mnemonics that need Alt, a ring around the focused
// control, and Escape closing Help and the Run window.

#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QTextBrowser>

#include "focus_ring.h"
#include "gui_helpers.h"
#include "help_window.h"
#include "source_editor.h"

// Sends key events to a real main window and checks which widget reacts, where the focus goes and
// what the text becomes. Each test starts from init's state: a short program in the editor, the
// window active and the editor focused. Most tests type into the editor first and then follow the
// focus or the window that the key brought up. The button test takes its keys from a table, one
// row for each button.
class KeyboardTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void keysPressTheButtons_data();
    void keysPressTheButtons();
    void tabLeavesTheEditorAndCtrlTabTypesATab();
    void mnemonicsNeedAlt();
    void focusRingSurroundsTheFocusedControl();
    void escapeClosesToolWindows();
    void helpGoesBackAndForwardAndFinds();

private:
    MainWindow& window() { return recorded_->window; }
    QPlainTextEdit* editor() { return window().sourceEditor()->editor(); }

    std::unique_ptr<RecordedWindow> recorded_;
};

void KeyboardTest::init() {
    recorded_ = std::make_unique<RecordedWindow>();
    // Set with CR LF but read back from the editor with "\n" alone, which is the form the later
    // comparisons use.
    window().sourceEditor()->setLatin1Text("program p;\r\nbegin\r\nend.");
    window().show();
    // Being exposed is not enough here: QApplication::focusWidget() reports a widget only while
    // its window is active.
    QVERIFY(QTest::qWaitForWindowActive(&window()));
    editor()->setFocus();
}

void KeyboardTest::cleanup() { recorded_.reset(); }

void KeyboardTest::keysPressTheButtons_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("button");
    QTest::addColumn<int>("mode");  // StepMode after the press
    QTest::newRow("Ctrl+1 Scan") << int(Qt::Key_1) << 100 << int(StepMode::Scanning);
    QTest::newRow("Ctrl+2 Parse") << int(Qt::Key_2) << 200 << int(StepMode::Parsing);
    QTest::newRow("Ctrl+3 Compile") << int(Qt::Key_3) << 300 << int(StepMode::Compiling);
    // The QuadFile row expects Idle, because its press leaves no stepping run under way as the
    // other three do.
    QTest::newRow("Ctrl+4 QuadFile") << int(Qt::Key_4) << 400 << int(StepMode::Idle);
}

// From inside the editor, as a student types: the key is a click on its button.
void KeyboardTest::keysPressTheButtons() {
    QFETCH(int, key);
    QFETCH(int, button);
    QFETCH(int, mode);
    auto* pushed = control<QPushButton>(window(), QString("button%1").arg(button));
    QSignalSpy clicks(pushed, &QPushButton::clicked);
    // The key goes to the editor and not to the button, so the shortcut has to win over the
    // focused text widget. The text compared at the end shows that no digit was typed.
    QTest::keyClick(editor(), Qt::Key(key), Qt::ControlModifier);
    QCOMPARE(clicks.size(), 1);
    QCOMPARE(int(window().workspace().stepMode), mode);
    QVERIFY(window().workspace().states.lineCount() > 0);
    // Built in the platform's own notation, as the tooltip is, so the comparison does not depend
    // on how a system writes Ctrl.
    QString keyText = QKeySequence(Qt::CTRL | Qt::Key(key)).toString(QKeySequence::NativeText);
    QCOMPARE(pushed->toolTip(), pushed->text() + " (" + keyText + ")");
    QCOMPARE(editor()->toPlainText(), QString("program p;\nbegin\nend."));
}

void KeyboardTest::tabLeavesTheEditorAndCtrlTabTypesATab() {
    QTest::keyClick(editor(), Qt::Key_Tab);
    QVERIFY(QApplication::focusWidget() != editor());
    QVERIFY(!editor()->toPlainText().contains('\t'));
    // Qt reports Shift+Tab as Key_Backtab with the Shift modifier. It is sent to whichever widget
    // took the focus, so the test need not know the editor's neighbour.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(QApplication::focusWidget(), editor());
    QTest::keyClick(editor(), Qt::Key_Tab, Qt::ControlModifier);
    QCOMPARE(QApplication::focusWidget(), editor());
    QCOMPARE(editor()->toPlainText().count('\t'), 1);
}

// Plain letters are the program's; Alt with a letter opens its menu and types nothing.
void KeyboardTest::mnemonicsNeedAlt() {
    // Puts the typed letter after "end.", where the expected text has it.
    editor()->moveCursor(QTextCursor::End);
    QTest::keyClick(editor(), Qt::Key_F);
    QCOMPARE(editor()->toPlainText(), QString("program p;\nbegin\nend.f"));
    QTest::keyClick(editor(), Qt::Key_F, Qt::AltModifier);
    // The menu may open only after some events have run, so this waits for the popup before
    // casting it.
    QTRY_VERIFY(QApplication::activePopupWidget());
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    QVERIFY(menu);
    QCOMPARE(menu->title(), QString("&File"));
    menu->close();
    QCOMPARE(editor()->toPlainText(), QString("program p;\nbegin\nend.f"));
}

void KeyboardTest::focusRingSurroundsTheFocusedControl() {
    auto* ring = control<FocusRing>(window(), "FocusRing");
    for (int zoom : {100, 200}) {
        window().zoom().setFactor(zoom / 100.0);
        // Two pixels at 100% and 2 * 200 / 100 = 4 at 200%.
        int thickness = 2 * zoom / 100;
        for (QWidget* target : {static_cast<QWidget*>(window().sourceEditor()),
                                static_cast<QWidget*>(paneView(window(), 150)),
                                static_cast<QWidget*>(control(window(), "button300"))}) {
            target->setFocus();
            QCOMPARE(ring->ringed(), target);
            QVERIFY(ring->isVisible());
            // Ring and control are compared in the client area's coordinates, since a control may
            // sit deeper in the widget tree. At 100% a control at (10, 20) of size 100 x 30 needs
            // a ring at (8, 18) of size 104 x 34.
            QRect around(target->mapTo(window().clientArea(), QPoint(0, 0)), target->size());
            QCOMPARE(ring->geometry(),
                     around.adjusted(-thickness, -thickness, thickness, thickness));
            // Qt paints siblings in the order of the children list, so the last one lies on top.
            QCOMPARE(window().clientArea()->children().last(), ring);  // over every control
        }
    }
    window().zoom().setFactor(1.0);
}

void KeyboardTest::escapeClosesToolWindows() {
    // Both tool windows are open before either is closed, so each Escape must close the active one
    // alone.
    QTest::keyClick(editor(), Qt::Key_F1);
    QTest::keyClick(editor(), Qt::Key_R, Qt::ControlModifier);
    for (const char* name : {"HelpWindow", "RunWindow"}) {
        auto* tool = control(window(), name);
        QVERIFY(tool && tool->isVisible());
        tool->activateWindow();
        QTRY_COMPARE(QApplication::activeWindow(), tool);
        // Escape starts at the focused widget inside the tool window, as a real key would, or at
        // the window itself if nothing in it has the focus.
        QWidget* inside = QApplication::focusWidget() ? QApplication::focusWidget() : tool;
        QTest::keyClick(inside, Qt::Key_Escape);
        QVERIFY2(!tool->isVisible(), name);
    }
    QVERIFY(window().isVisible());
}

void KeyboardTest::helpGoesBackAndForwardAndFinds() {
    window().showHelpIndex();
    auto* help = control<HelpWindow>(window(), "HelpWindow");
    auto* back = control<QAbstractButton>(*help, "HelpBack");
    auto* forward = control<QAbstractButton>(*help, "HelpForward");
    QVERIFY(!back->isEnabled());
    // A jump to an anchor counts as a step in the history, so Back returns to an address without a
    // fragment.
    help->page()->setSource(QUrl("qrc:/help.html#quads"));
    QVERIFY(back->isEnabled());
    back->click();
    QCOMPARE(help->page()->source().fragment(), QString());
    QVERIFY(forward->isEnabled());
    forward->click();
    QCOMPARE(help->page()->source().fragment(), QString("quads"));

    QLineEdit* find = help->findField();
    QBrush plain = find->palette().base();
    // Typing alone must find the first match, without Return. The selection is lowered before
    // comparing because the page may capitalize the words.
    QTest::keyClicks(find, "quad file");
    QCOMPARE(help->page()->textCursor().selectedText().toLower(), QString("quad file"));
    int first = help->page()->textCursor().position();
    QTest::keyClick(find, Qt::Key_Return);
    // Return has to move on to another match, so the page must hold the phrase at least twice.
    QVERIFY(help->page()->textCursor().position() != first);
    QCOMPARE(find->palette().base(), plain);
    // Typed after the existing text, so the field now looks for "quad filezzz".
    QTest::keyClicks(find, "zzz");
    QVERIFY(find->palette().base() != plain);  // not on the page: said, not silent
}

QTEST_MAIN(KeyboardTest)
#include "keyboard_test.moc"
