// What helps a reader of the list panes: lines wider than a pane scroll sideways and show
// whole on hover, the memories show their addresses beside the lines, Ctrl+C copies, the
// mirrored panes stand level, and assistive technology sees the rows.

#include <QtGui/private/qguiapplication_p.h>
#include <QtGui/qpa/qplatformaccessibility.h>
#include <QtGui/qpa/qplatformintegration.h>
#include <QAccessible>
#include <QClipboard>
#include <QHelpEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QToolTip>

#include "gui_helpers.h"
#include "source_editor.h"
#include "window_layout.h"

class PaneReadingTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void wideLinesScrollSidewaysAndShowWhole();
    void memoriesShowAddressesBesideTheLines();
    void copyTakesTheSelectedLineOrAll();
    void mirroredLinesStandLevel();
    void assistantsSeeTheRowsAndTheirChanges();
    void everyControlHasAnAccessibleName();
    void tabFollowsTheLayout();
    void assistantsReadEachPaneByItsTitle();
    void editorCharactersHaveTheirOwnPlaces();

private:
    MainWindow& window() { return recorded_->window; }
    Workspace& ws() { return window().workspace(); }
    PaneList* view(int id) { return paneView(window(), id); }

    std::unique_ptr<RecordedWindow> recorded_;
};

void PaneReadingTest::init() {
    recorded_ = std::make_unique<RecordedWindow>();
    window().show();
    QVERIFY(QTest::qWaitForWindowExposed(&window()));
}

void PaneReadingTest::cleanup() { recorded_.reset(); }

void PaneReadingTest::wideLinesScrollSidewaysAndShowWhole() {
    PaneList* quads = view(160);
    const QString wide = "11: <= 1 13 1 and a good deal more text than fits";
    pushText(ws().quads, "0: end 0 0 0");
    window().refresh();
    QCOMPARE(quads->horizontalScrollBar()->maximum(), 0);
    pushText(ws().quads, wide.toStdString());
    window().refresh();
    QScrollBar* across = quads->horizontalScrollBar();
    QVERIFY(across->maximum() > 0);
    QTRY_VERIFY(across->isVisible());

    QPoint at = quads->rowRect(1).center();
    QHelpEvent hover(QEvent::ToolTip, at, quads->viewport()->mapToGlobal(at));
    QApplication::sendEvent(quads->viewport(), &hover);
    // Whole, and in words below: no symbol owns the cells, so they are temporaries.
    QCOMPARE(QToolTip::text(), wide + "\nquad 11: if t1 <= t13 goto 1");
    QToolTip::hideText();

    ws().quads.deleteLine(1);  // the widest line goes, and with it the sideways range
    window().refresh();
    QCOMPARE(across->maximum(), 0);
}

// The address is drawn, not part of the line: the core and the view read the same text.
void PaneReadingTest::memoriesShowAddressesBesideTheLines() {
    for (int i = 0; i < 12; ++i) pushNumber(ws().integerMemory, static_cast<std::int16_t>(i * 7));
    window().refresh();
    PaneList* memory = view(190);
    QCOMPARE(memory->rowText(11), QString("77"));
    QImage withAddresses = memory->viewport()->grab().toImage();
    PaneList* quads = view(160);  // the same width, no gutter
    for (int i = 0; i < 12; ++i) pushText(ws().quads, std::to_string(i * 7));
    window().refresh();
    QImage without = quads->viewport()->grab().toImage();
    // The first dark pixel of the top row: the line's text, further right where the gutter
    // stands before it (the address is drawn lighter than the line).
    auto firstInk = [](const QImage& image) {
        for (int x = 0; x < image.width(); ++x)
            for (int y = 0; y < 12; ++y)
                if (qGray(image.pixel(x, y)) < 100) return x;
        return -1;
    };
    QVERIFY(firstInk(without) >= 2);  // a margin inside the border
    QVERIFY(firstInk(withAddresses) >
            firstInk(without) + memory->fontMetrics().horizontalAdvance("00"));
    QCOMPARE(rowsOf(*memory), paneLines(ws().integerMemory));
}

void PaneReadingTest::copyTakesTheSelectedLineOrAll() {
    for (const char* line : {"0: max", "1: s", "2: i"}) pushText(ws().symbolTable, line);
    window().refresh();
    PaneList* table = view(180);
    table->setFocus();
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, table->rowRect(1).center());
    QTest::keyClick(table, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QApplication::clipboard()->text(), QString("1: s"));
    QTest::keyClick(table, Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(QApplication::clipboard()->text(), QString("0: max\n1: s\n2: i"));
    ws().symbolTable.selectLine(-1);
    window().refresh();
    QApplication::clipboard()->clear();
    QTest::keyClick(table, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QApplication::clipboard()->text(), QString("0: max\n1: s\n2: i"));
}

// States has a line per step and Characters only per character read, so after a long scan
// the same index stands at different heights until a double-click levels them.
void PaneReadingTest::mirroredLinesStandLevel() {
    for (int i = 0; i < 60; ++i) {
        pushText(ws().characters, "c" + std::to_string(i));
        pushText(ws().states, "s" + std::to_string(i));
    }
    window().refresh();
    PaneList* states = view(120);
    PaneList* characters = view(100);
    for (auto [clicked, other, top, row] :
         {std::tuple{states, characters, 20, 23}, std::tuple{characters, states, 50, 52}}) {
        clicked->scrollToTop(top);
        other->scrollToTop(0);
        QTest::mouseDClick(clicked->viewport(), Qt::LeftButton, {}, clicked->rowRect(row).center());
        QCOMPARE(other->selectedRow(), row);
        QCOMPARE(other->rowRect(row).top(), clicked->rowRect(row).top());
    }
}

void PaneReadingTest::assistantsSeeTheRowsAndTheirChanges() {
    QStringList heard;
    static QStringList* log = nullptr;
    log = &heard;
    QAccessible::installUpdateHandler([](QAccessibleEvent* event) {
        if (event->object() && event->object()->objectName() == "pane150")
            *log << QString("%1 %2").arg(int(event->type())).arg(event->child());
    });
    // No assistive technology listens on the offscreen platform: switch its bridge on as one
    // attaching would.
    QGuiApplicationPrivate::platformIntegration()->accessibility()->setActive(true);
    for (const char* line : {"PROGRAM", "_endfile"}) pushText(ws().parseStack, line);
    window().refresh();
    QAccessibleInterface* pane = QAccessible::queryAccessibleInterface(view(150));
    QVERIFY(pane);
    QCOMPARE(pane->role(), QAccessible::List);
    QCOMPARE(pane->text(QAccessible::Name), QString("Parse Stack"));
    QStringList rows;
    for (int i = 0; i < pane->childCount(); ++i) {
        QAccessibleInterface* row = pane->child(i);
        QCOMPARE(row->role(), QAccessible::ListItem);
        QCOMPARE(row->parent(), pane);
        QCOMPARE(pane->indexOfChild(row), i);
        QCOMPARE(row->state().selected, i == ws().parseStack.selectedIndex());
        rows << row->text(QAccessible::Name);
    }
    QCOMPARE(rows, paneLines(ws().parseStack));
    QVERIFY(!heard.isEmpty());

    heard.clear();
    ws().parseStack.selectLine(0);
    window().refresh();
    QCOMPARE(heard, QStringList{QString("%1 0").arg(int(QAccessible::Selection))});
    QVERIFY(pane->child(0)->state().selected);
    QAccessible::installUpdateHandler(nullptr);
    QGuiApplicationPrivate::platformIntegration()->accessibility()->setActive(false);
}

void PaneReadingTest::everyControlHasAnAccessibleName() {
    QWidget* client = window().clientArea();
    for (QWidget* widget : client->findChildren<QWidget*>()) {
        bool control = qobject_cast<QAbstractButton*>(widget) || qobject_cast<PaneList*>(widget) ||
                       qobject_cast<QLabel*>(widget) || widget == window().sourceEditor();
        if (!control) continue;
        QAccessibleInterface* seen = QAccessible::queryAccessibleInterface(widget);
        QVERIFY2(seen && !seen->text(QAccessible::Name).isEmpty(),
                 qPrintable(widget->objectName()));
    }
    QAccessibleInterface* editor =
        QAccessible::queryAccessibleInterface(window().sourceEditor()->editor());
    QCOMPARE(editor->text(QAccessible::Name), QString("Source Code"));
}

// Reading order: the run strip, the step buttons, then the panes by their top edges, those
// level with each other left to right, then the explanation line below them; Tab comes round
// to the first again.
void PaneReadingTest::tabFollowsTheLayout() {
    const QStringList expected = {
        "stepSpeed", "stepStops", "button100", "button200", "button300",       "button400",
        "pane110",   "pane150",   "pane140",   "pane170",   "pane180",         "pane200",
        "pane120",   "pane100",   "pane160",   "pane190",   "ExplanationLine", "stepSpeed"};
    QWidget* at = control(window(), expected.front());
    at->setFocus();
    QStringList order;
    for (int i = 0; i < expected.size(); ++i) {
        QWidget* named = at;
        while (named->objectName().isEmpty()) named = named->parentWidget();
        order << named->objectName();
        QTest::keyClick(at, Qt::Key_Tab);
        at = QApplication::focusWidget();
    }
    QCOMPARE(order, expected);
}

// Walked from the work area down, as a screen reader does: each pane is named by its title and
// labelled by its own label, not by the one made just before it (the previous pane's).
void PaneReadingTest::assistantsReadEachPaneByItsTitle() {
    QAccessibleInterface* area =
        QAccessible::queryAccessibleInterface(control(window(), "WorkAreaClient"));
    QStringList heardTitles;
    for (int i = 0; i < area->childCount(); ++i) {
        QAccessibleInterface* node = area->child(i);
        QString id = node->object()->objectName();
        if (id.startsWith("pane")) {
            QAccessibleInterface* field = node;
            if (id == "pane110") field = node->child(0);  // the editor inside its frame
            QString name = field->text(QAccessible::Name);
            auto labels = node->relations(QAccessible::Label);
            QCOMPARE(labels.size(), 1);
            QCOMPARE(labels.front().first->text(QAccessible::Name), name);
            QCOMPARE(labels.front().first->object()->objectName(),
                     "label" + QString::number(id.mid(4).toInt() + 1));
            heardTitles << name;
        }
    }
    QStringList titles;
    for (const PanePlace& place : PanePlaces) titles << place.title;
    QCOMPARE(heardTitles, titles);
}

// Each character's rectangle is where the editor draws it: the lines step down by the line
// height, a line's characters step right, scrolled lines move with the view.
void PaneReadingTest::editorCharactersHaveTheirOwnPlaces() {
    std::string text;
    for (int line = 0; line < 30; ++line) text += "ab c\r\n";
    window().sourceEditor()->setLatin1Text(text);
    QPlainTextEdit* edit = window().sourceEditor()->editor();
    QAccessibleTextInterface* chars = QAccessible::queryAccessibleInterface(edit)->textInterface();
    QVERIFY(chars);
    QCOMPARE(chars->characterCount(), 30 * 5);
    QCOMPARE(chars->text(5, 9), QString("ab c"));
    int lineHeight = edit->fontMetrics().lineSpacing();
    for (int scrolled : {0, 7}) {
        edit->verticalScrollBar()->setValue(scrolled);
        for (int line = scrolled; line < scrolled + 6; ++line) {
            QTextCursor c(edit->document());
            c.setPosition(line * 5);
            QRect drawn = edit->cursorRect(c);
            QRect first = chars->characterRect(line * 5);
            QCOMPARE(first.topLeft(), edit->viewport()->mapToGlobal(drawn.topLeft()));
            QCOMPARE(first.top() - chars->characterRect(scrolled * 5).top(),
                     (line - scrolled) * lineHeight);
            QRect second = chars->characterRect(line * 5 + 1);
            QCOMPARE(second.top(), first.top());
            QCOMPARE(second.left(), first.right() + 1);
            QCOMPARE(chars->offsetAtPoint(first.center()), line * 5);
        }
    }
}

QTEST_MAIN(PaneReadingTest)
#include "pane_reading_test.moc"
