// What the panes do for the user: a click selects a line in the core, a double-click in
// Characters or States selects the same step in the other, a click raises the Source Code
// pane, the keys move a list's selection, and the selected line stays in view.

#include <QPlainTextEdit>
#include <QScrollBar>

#include "gui_helpers.h"
#include "source_editor.h"

// Each test starts from the window init() builds and cleanup() destroys, so a test may push lines
// or move selections without affecting the next. A slot ending in _data fills the table that Qt
// Test feeds, row by row, to the slot of the same name, with init() and cleanup() run around each
// row.
class WindowPanesTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void clicksSelectAndMirror_data();
    void clicksSelectAndMirror();
    void clickIntoSourceCodeRaisesIt_data();
    void clickIntoSourceCodeRaisesIt();
    void keysMoveTheSelection();
    void selectedLineStaysInView();

private:
    // The reference points into the current window and dies with it in cleanup(), so no test may
    // keep it.
    Workspace& ws() { return recorded_->window.workspace(); }
    PaneList* view(int id) { return paneView(recorded_->window, id); }

    // Empty before init() and again after cleanup(); ws() and view() dereference it unchecked.
    std::unique_ptr<RecordedWindow> recorded_;
};

// "ab;" scanned to its second token: six lines in Characters and States, the last selected.
void WindowPanesTest::init() {
    recorded_ = std::make_unique<RecordedWindow>();
    recorded_->window.sourceEditor()->setLatin1Text("ab;");
    recorded_->window.show();
    // The tests send mouse events at row positions, so the window has to be on the screen and laid
    // out first.
    QVERIFY(QTest::qWaitForWindowExposed(&recorded_->window));
    clickButton(recorded_->window, 100);
    clickButton(recorded_->window, 100);
    // Six lines put the last selection at index 5, the value the tests below expect wherever a
    // list was left alone.
    QCOMPARE(view(100)->rowCount(), 6);
    QCOMPARE(view(120)->rowCount(), 6);
}

void WindowPanesTest::cleanup() { recorded_.reset(); }

void WindowPanesTest::clicksSelectAndMirror_data() {
    QTest::addColumn<int>("pane");
    QTest::addColumn<int>("row");  // -1: below the last line, with no line selected
    QTest::addColumn<bool>("twice");
    // The indices expected to be selected afterwards in each list, where 5 means that list kept
    // its initial selection.
    QTest::addColumn<int>("characters");
    QTest::addColumn<int>("states");
    QTest::newRow("click selects its own line only") << 100 << 3 << false << 3 << 5;
    QTest::newRow("Characters to States") << 100 << 4 << true << 4 << 4;
    QTest::newRow("States to Characters") << 120 << 2 << true << 2 << 2;
    QTest::newRow("Quads mirror nothing") << 160 << 0 << true << 5 << 5;
    // Both lists start at 5, so the -1 expected for States shows that the double-click carries
    // over the lack of a selection too.
    QTest::newRow("no line selected") << 100 << -1 << true << -1 << -1;
}

void WindowPanesTest::clicksSelectAndMirror() {
    QFETCH(int, pane);
    QFETCH(int, row);
    QFETCH(bool, twice);
    QFETCH(int, characters);
    QFETCH(int, states);
    // Gives the Quads pane a row 0 to double-click; refresh() then lets the panes take up the new
    // line before rowRect() is asked for its place.
    pushText(ws().quads, "0: end 0 0 0");
    recorded_->window.refresh();
    PaneList* list = view(pane);
    if (row < 0) ws().characters.selectLine(-1);
    // Rows count from 0, so rowRect(rowCount()) is the place just below the last line: row 6 when
    // there are six lines.
    QPoint at = list->rowRect(row < 0 ? list->rowCount() : row).center();
    if (twice)
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
    else
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
    QCOMPARE(ws().characters.selectedIndex(), characters);
    QCOMPARE(ws().states.selectedIndex(), states);
    // The test calls no refresh() after the click, so the panes must already show what the
    // workspace holds.
    QCOMPARE(view(100)->selectedRow(), characters);
    QCOMPARE(view(120)->selectedRow(), states);
}

void WindowPanesTest::clickIntoSourceCodeRaisesIt_data() {
    QTest::addColumn<bool>("onScrollBar");
    QTest::newRow("text") << false;
    QTest::newRow("scroll bar") << true;
}

void WindowPanesTest::clickIntoSourceCodeRaisesIt() {
    QFETCH(bool, onScrollBar);
    QWidget* client = control(recorded_->window, "WorkAreaClient");
    SourceEditor* source = recorded_->window.sourceEditor();
    // Qt keeps sibling widgets in stacking order and raise() moves one to the end, so the last
    // child is the topmost. Without this check the test could pass with the pane on top from the
    // start.
    QVERIFY(client->children().last() != source);
    QPlainTextEdit* editor = source->editor();
    QWidget* target =
        onScrollBar ? static_cast<QWidget*>(editor->verticalScrollBar()) : editor->viewport();
    // The click goes to a widget nested inside the pane, never to the pane itself, so the pane has
    // to react to presses its children receive.
    QTest::mouseClick(target, Qt::LeftButton, {}, QPoint(3, 3));
    QCOMPARE(client->children().last(), source);
    QVERIFY(source->isVisible());
}

void WindowPanesTest::keysMoveTheSelection() {
    PaneList* list = view(100);
    QCOMPARE(list->focusPolicy(), Qt::StrongFocus);  // a tab stop, read from the keyboard
    // Starts from row 3, so that Up must give 2; the later steps run to both ends, and Down on the
    // last line stays at 5.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->rowRect(3).center());
    QTest::keyClick(list, Qt::Key_Up);
    QCOMPARE(ws().characters.selectedIndex(), 2);
    QTest::keyClick(list, Qt::Key_End);
    QCOMPARE(ws().characters.selectedIndex(), 5);
    QTest::keyClick(list, Qt::Key_Down);
    QCOMPARE(ws().characters.selectedIndex(), 5);
    QTest::keyClick(list, Qt::Key_Home);
    QCOMPARE(ws().characters.selectedIndex(), 0);
    // Moving by key changes Characters alone; States keeps its initial selection.
    QCOMPARE(ws().states.selectedIndex(), 5);
}

void WindowPanesTest::selectedLineStaysInView() {
    PaneList* list = view(140);
    for (int i = 0; i < 40; ++i) pushText(ws().tokenHistory, "_punct: ;");
    recorded_->window.refresh();
    int last = list->rowCount() - 1;
    // The last line sits at the bottom edge: with 40 rows and 10 in view, last is 39 and the top
    // row is 30.
    QCOMPARE(list->topRow(), last - list->rowsInView() + 1);
    ws().tokenHistory.selectLine(0);
    recorded_->window.refresh();
    QCOMPARE(list->topRow(), 0);
    ws().tokenHistory.selectLine(20);
    recorded_->window.refresh();
    QVERIFY(list->topRow() <= 20 && 20 < list->topRow() + list->rowsInView());
}

QTEST_MAIN(WindowPanesTest)
#include "window_panes_test.moc"
