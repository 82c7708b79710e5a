// The window as it stands after start-up: every control's id, parent, place, size and text,
// the creation order, the menu, the layout rule and the panes' binding to the core.

#include <QLabel>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QStyleOptionButton>

#include "gui_helpers.h"
#include "source_editor.h"

// Checks a single main window, shared by all the tests, against fixed tables of names, rectangles,
// texts and menu entries. Qt Test runs the slots in declaration order and calls a test once for
// each row that its _data partner supplies. Because the window outlives each test, those that
// change the zoom, the client size or the workspace put the start-up state back before they end,
// and later tests count on it. The pane tests write to the core workspace, call refresh() and then
// read the widgets, so they cover the path from core to view.
class WindowLayoutTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void controlsStandWhereTheyBelong_data();
    void controlsStandWhereTheyBelong();
    void controlsAreCreatedInOrder();
    void startsUntitledEmptyWithFocusInEditor();
    void windowIsFixedAndMinimisable();
    void layoutFollowsClientSize_data();
    void layoutFollowsClientSize();
    void menuHoldsTheCommands();
    void eachViewShowsItsOwnPane_data();
    void eachViewShowsItsOwnPane();
    void oneLineTextsShowAsTheyAre();

private:
    RecordedWindow recorded_;
    // Refers into recorded_, so it must stay declared after it: members are initialised in
    // declaration order.
    MainWindow& window_ = recorded_.window;
};

// Qt Test calls this once, before the first test. If it fails, none of the tests run.
void WindowLayoutTest::initTestCase() {
    window_.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window_));
}

// Each control at 100%, and at 200% exactly twice as large, its text still whole.
void WindowLayoutTest::controlsStandWhereTheyBelong_data() {
    // The columns must keep the order and types in which row() streams its values; the test
    // fetches them by name.
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("parent");
    QTest::addColumn<QRect>("geometry");
    QTest::addColumn<QString>("text");  // buttons and labels; empty for the rest
    QTest::addColumn<int>("zoom");      // percent

    // Takes the geometry at 100% and adds two rows that differ only in tag and zoom, such as
    // "button100 at 100%" and "button100 at 200%". The test does the scaling, so the table holds
    // unscaled numbers only.
    auto row = [](const char* name, const char* parent, QRect geometry, const char* text = "") {
        for (int zoom : {100, 200})
            QTest::addRow("%s at %d%%", name, zoom) << name << parent << geometry << text << zoom;
    };
    // Each rectangle is x, y, width, height relative to the named parent. The client area is 551
    // wide, so a WorkArea 553 wide starting at -1 has its left and right borders just outside it,
    // while 50 + 390 = 440 keeps the bottom border inside.
    row("ButtonBar", "ClientArea", {0, 0, 551, 50});
    row("WorkArea", "ClientArea", {-1, 50, 553, 390});
    row("WorkAreaClient", "WorkArea", {1, 1, 551, 388});  // inside the 1-pixel border
    row("button100", "ButtonBar", {20, 15, 50, 25}, "Scan");
    row("button200", "ButtonBar", {80, 15, 60, 25}, "Parse");
    row("button300", "ButtonBar", {150, 15, 70, 25}, "Compile");
    row("button400", "ButtonBar", {230, 15, 70, 25}, "QuadFile");
    row("status500", "ButtonBar", {370, 20, 200, 25});
    // Each label stands 2 pixels right of its pane's left edge, is as wide as the pane and starts
    // 18 pixels above it, or 19 for pane110 and pane130. Moving a pane therefore means moving its
    // label's row as well.
    row("pane100", "WorkAreaClient", {102, 281, 102, 100});
    row("label101", "WorkAreaClient", {104, 263, 102, 17}, "Characters");
    row("pane110", "WorkAreaClient", {-1, 24, 206, 192});
    row("label111", "WorkAreaClient", {1, 5, 206, 17}, "Source Code");
    row("pane120", "WorkAreaClient", {-1, 281, 102, 100});
    row("label121", "WorkAreaClient", {1, 263, 102, 17}, "States");
    row("pane130", "WorkAreaClient", {2, 240, 200, 20});
    row("label131", "WorkAreaClient", {4, 221, 200, 17}, "Lexeme");
    row("pane140", "WorkAreaClient", {338, 25, 213, 64});
    row("label141", "WorkAreaClient", {340, 7, 213, 17}, "Token History");
    row("pane150", "WorkAreaClient", {205, 25, 132, 350});
    row("label151", "WorkAreaClient", {207, 7, 132, 17}, "Parse Stack");
    row("pane160", "WorkAreaClient", {338, 297, 105, 90});
    row("label161", "WorkAreaClient", {340, 279, 105, 17}, "Quads");
    row("pane170", "WorkAreaClient", {338, 113, 105, 64});
    row("label171", "WorkAreaClient", {340, 95, 105, 17}, "Data Stack");
    row("pane180", "WorkAreaClient", {444, 113, 107, 64});
    row("label181", "WorkAreaClient", {446, 95, 107, 17}, "Symbol Table");
    row("pane190", "WorkAreaClient", {444, 297, 107, 90});
    row("label191", "WorkAreaClient", {446, 279, 107, 17}, "Integer Memory");
    row("pane200", "WorkAreaClient", {338, 200, 213, 75});
    row("label201", "WorkAreaClient", {340, 182, 213, 17}, "String Memory");
}

void WindowLayoutTest::controlsStandWhereTheyBelong() {
    QFETCH(QString, name);
    QFETCH(QString, parent);
    QFETCH(QRect, geometry);
    QFETCH(QString, text);
    QFETCH(int, zoom);
    window_.zoom().setFactor(zoom / 100.0);
    // Whole-number scaling: at 200, button100's {20, 15, 50, 25} becomes {40, 30, 100, 50}, and an
    // x of -1 becomes -2. It is exact for whole hundreds; at 150 a length of 1 would be cut down
    // to 1.
    auto atZoom = [zoom](int length) { return length * zoom / 100; };
    QWidget* widget = control(window_, name);
    QVERIFY(widget);
    QCOMPARE(widget->parentWidget()->objectName(), parent);
    QCOMPARE(widget->geometry(), QRect(atZoom(geometry.x()), atZoom(geometry.y()),
                                       atZoom(geometry.width()), atZoom(geometry.height())));
    // A QLabel is a QFrame too, so the cast also succeeds for labels; the shape test leaves out
    // those without a border. A border must grow with the zoom, from 1 pixel to 2.
    if (auto* frame = qobject_cast<QFrame*>(widget);
        frame && frame->frameShape() != QFrame::NoFrame)
        QCOMPARE(frame->lineWidth(), atZoom(1));
    QFontMetrics metrics(widget->font());
    // atZoom(1) serves as the font factor here, 1 or 2, which again holds for whole hundreds only.
    QCOMPARE(widget->font().pointSizeF(), atZoom(1) * QApplication::font().pointSizeF());
    if (auto* button = qobject_cast<QPushButton*>(widget)) {
        QCOMPARE(button->text(), text);
        QStyleOptionButton option;
        // initFrom() copies the widget's general state but not the button's text, so that is set
        // separately. The style then gives the area left for the text inside the button's edges.
        option.initFrom(button);
        option.text = text;
        QRect room =
            button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
        QVERIFY(metrics.horizontalAdvance(text) <= room.width());
        QVERIFY(metrics.height() <= room.height());
    }
    // status500 and pane130 are labels as well, so their empty text column is really compared:
    // both must still be blank when this test runs.
    if (auto* label = qobject_cast<QLabel*>(widget)) {
        QCOMPARE(label->text(), text);
        QVERIFY(metrics.horizontalAdvance(text) <= label->contentsRect().width());
        QVERIFY(metrics.height() <= label->contentsRect().height());
    }
    // Later tests compare unscaled sizes, such as the 551 by 440 client area.
    window_.zoom().setFactor(1.0);
}

void WindowLayoutTest::controlsAreCreatedInOrder() {
    // Qt keeps children in the order they were added, as long as none is raised or lowered.
    // Objects that are not widgets are skipped, since they share the same list.
    auto names = [](const QWidget* parent) {
        QStringList list;
        for (const QObject* child : parent->children())
            if (child->isWidgetType()) list << child->objectName();
        return list;
    };
    QCOMPARE(names(control(window_, "ButtonBar")),
             QStringList({"button100", "button200", "button300", "button400", "status500"}));
    // Builds pane100, label101, pane110, label111 and so on up to label201: 11 pairs, each pane
    // directly followed by its label.
    QStringList panes;
    for (int id = 100; id <= 200; id += 10)
        panes << QString("pane%1").arg(id) << QString("label%1").arg(id + 1);
    QCOMPARE(names(control(window_, "WorkAreaClient")), panes);
}

void WindowLayoutTest::startsUntitledEmptyWithFocusInEditor() {
    QCOMPARE(window_.windowTitle(), QString("Quillon - (untitled)"));
    // focusWidget() names the child that has the focus within this window, so the check doesn't
    // depend on the window being the active one.
    QCOMPARE(window_.focusWidget(), window_.sourceEditor()->editor());
    QVERIFY(window_.sourceEditor()->editor()->toPlainText().isEmpty());
    QCOMPARE(control<QLabel>(window_, "status500")->text(), QString());
    QCOMPARE(control<QLabel>(window_, "pane130")->text(), QString());
    // 110 and 130 are left out because they are not list views: the source text is checked through
    // the editor and pane130 as a label.
    for (int id : {100, 120, 140, 150, 160, 170, 180, 190, 200})
        QCOMPARE(paneView(window_, id)->rowCount(), 0);
    const Workspace& ws = window_.workspace();
    QCOMPARE(ws.currentFileName, std::string("(untitled)"));
    QCOMPARE(ws.stepMode, StepMode::Idle);
}

void WindowLayoutTest::windowIsFixedAndMinimisable() {
    QCOMPARE(window_.clientArea()->size(), QSize(551, 440));
    // Equal minimum and maximum sizes are what keep the user from resizing the window.
    QCOMPARE(window_.minimumSize(), window_.maximumSize());
    Qt::WindowFlags flags = window_.windowFlags();
    QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));
    QVERIFY(flags & Qt::WindowMinimizeButtonHint);
    QVERIFY(flags & Qt::WindowSystemMenuHint);
    // Minimising and restoring must not disturb the layout, so WorkArea is compared with its place
    // at 100%.
    window_.showMinimized();
    window_.showNormal();
    QCOMPARE(control(window_, "WorkArea")->geometry(), QRect(-1, 50, 553, 390));
}

void WindowLayoutTest::layoutFollowsClientSize_data() {
    QTest::addColumn<QSize>("client");
    QTest::newRow("fixed size") << QSize(551, 440);
    QTest::newRow("smaller") << QSize(300, 120);
    QTest::newRow("larger") << QSize(900, 700);
    // The bar takes all 50 pixels here, which leaves WorkArea a height of 0.
    QTest::newRow("bar only") << QSize(551, 50);
}

void WindowLayoutTest::layoutFollowsClientSize() {
    QFETCH(QSize, client);
    int w = client.width();
    int h = client.height();
    // Called directly because the window itself has a fixed size. For a client of 300 by 120,
    // WorkArea must become {-1, 50, 302, 70}.
    window_.layoutChildren(w, h);
    QCOMPARE(control(window_, "ButtonBar")->geometry(), QRect(0, 0, w, 50));
    QCOMPARE(control(window_, "WorkArea")->geometry(), QRect(-1, 50, w + 2, h - 50));
    window_.layoutChildren(551, 440);
}

// Mnemonics need Alt and the shortcuts a modifier or a function key, so none reaches the editor.
void WindowLayoutTest::menuHoldsTheCommands() {
    QMenuBar* bar = control<QMenuBar>(window_, "QUILLONMENU");
    QVERIFY(bar);
    QStringList seen;
    for (QAction* menu : bar->actions()) {
        seen << menu->text() + ":";
        for (QAction* item : menu->menu()->actions()) {
            // toString() gives the portable spelling by default, so the expected "Ctrl+N" does not
            // depend on the platform or language.
            QString keys = item->shortcut().toString();
            seen << (item->isSeparator() ? "-"
                                         : item->objectName() + " " + item->text() +
                                               (keys.isEmpty() ? "" : " " + keys));
        }
    }
    // One comparison of the flattened menu bar covers order, separators and extra or absent items
    // together. A new command needs its line here, written as object name, text with its
    // ampersand, then the shortcut if it has one.
    QCOMPARE(seen, QStringList({"&File:",
                                "menu101 &New Ctrl+N",
                                "menu102 &Open... Ctrl+O",
                                "menu103 &Save Ctrl+S",
                                "menu104 Save &As... Ctrl+Shift+S",
                                "-",
                                "menu112 Export Run as &Web Page...",
                                "menu113 Export Trace as &Text...",
                                "-",
                                "menu105 E&xit Ctrl+Q",
                                "&View:",
                                "menu109 &Grammar",
                                "menu110 S&canner",
                                "menu111 &Tree",
                                "menuMessages &Messages Ctrl+M",
                                "-",
                                "menuZoomIn Zoom &In Ctrl++",
                                "menuZoomOut Zoom &Out Ctrl+-",
                                "menuActualSize &Actual Size Ctrl+0",
                                "menuFitToScreen &Fit to Screen",
                                "&Step:",
                                "menubutton100 &Scan Ctrl+1",
                                "menubutton200 &Parse Ctrl+2",
                                "menubutton300 &Compile Ctrl+3",
                                "menubutton400 &QuadFile Ctrl+4",
                                "-",
                                "stepFirst First Alt+Home",
                                "stepBack Back Alt+Left",
                                "stepForward Forward Alt+Right",
                                "-",
                                "stepPlay Play F8",
                                "stepToEnd Run to End F5",
                                "stepToCursor Run to Cursor Ctrl+F10",
                                "-",
                                "stepToggleBreakpoint Toggle Breakpoint F9",
                                "stepQuadBreakpoints Stop at Quads...",
                                "stepClearBreakpoints Clear Breakpoints",
                                "&Run:",
                                "menu108 &Run Window... Ctrl+R",
                                "&Help:",
                                "menu106 &Index F1",
                                "-",
                                "menu107 &About..."}));
}

void WindowLayoutTest::eachViewShowsItsOwnPane_data() {
    QTest::addColumn<int>("id");
    QTest::addColumn<QString>("title");
    QTest::newRow("Characters") << 100 << "Characters";
    QTest::newRow("States") << 120 << "States";
    QTest::newRow("Token History") << 140 << "Token History";
    QTest::newRow("Parse Stack") << 150 << "Parse Stack";
    QTest::newRow("Quads") << 160 << "Quads";
    QTest::newRow("Data Stack") << 170 << "Data Stack";
    QTest::newRow("Symbol Table") << 180 << "Symbol Table";
    QTest::newRow("Integer Memory") << 190 << "Integer Memory";
    QTest::newRow("String Memory") << 200 << "String Memory";
}

// A line pushed onto the core pane of a title shows in the view with that title's id, and its
// label names the core pane.
void WindowLayoutTest::eachViewShowsItsOwnPane() {
    QFETCH(int, id);
    QFETCH(QString, title);
    Workspace& ws = window_.workspace();
    // The order of this array doesn't matter, since the pane is looked up by title; the titles
    // must be distinct.
    Pane* panes[] = {&ws.characters,  &ws.states, &ws.tokenHistory,  &ws.parseStack,  &ws.dataStack,
                     &ws.symbolTable, &ws.quads,  &ws.integerMemory, &ws.stringMemory};
    Pane* pane = nullptr;
    for (Pane* candidate : panes)
        if (QString::fromStdString(candidate->title()) == title) pane = candidate;
    // Stops a row whose title matches no core pane before the pointer is used.
    QVERIFY(pane);
    pushText(*pane, "marker");
    window_.refresh();
    // Checking the other views as well catches a line that shows up in two places. It needs every
    // pane empty beforehand, which the reset at the end provides for the next row.
    for (int other : {100, 120, 140, 150, 160, 170, 180, 190, 200})
        QCOMPARE(rowsOf(*paneView(window_, other)),
                 other == id ? QStringList{"marker"} : QStringList{});
    QCOMPARE(control<QLabel>(window_, QString("label%1").arg(id + 1))->text(), title);
    resetWorkspace(ws);
    window_.refresh();
}

// A string literal such as '<b>' is text: neither label reads markup.
void WindowLayoutTest::oneLineTextsShowAsTheyAre() {
    Workspace& ws = window_.workspace();
    // The byte E9 is Latin-1 for an accented e and must reach the label as the character U+00E9.
    ws.lexeme.setLexemeText("'<b>x</b> \xe9'");
    ws.status.setStatus("<i>Scanning...</i>");
    window_.refresh();
    auto* lexeme = control<QLabel>(window_, "pane130");
    auto* status = control<QLabel>(window_, "status500");
    QCOMPARE(lexeme->text(), QString("'<b>x</b> \u00e9'"));
    QCOMPARE(status->text(), QString("<i>Scanning...</i>"));
    // text() returns the same string whether or not a label renders markup, so the comparisons
    // above can't tell; only the format shows that the tags stay visible.
    QCOMPARE(lexeme->textFormat(), Qt::PlainText);
    QCOMPARE(status->textFormat(), Qt::PlainText);
    QCOMPARE(lexeme->frameShape(), QFrame::Box);
    QCOMPARE(status->frameShape(), QFrame::NoFrame);
    resetWorkspace(ws);
    ws.status.setStatus("");
    window_.refresh();
}

// Supplies main(). The .moc include below it is needed because the Q_OBJECT class is defined in
// this source file rather than in a header.
QTEST_MAIN(WindowLayoutTest)
#include "window_layout_test.moc"
