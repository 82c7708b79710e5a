// The Grammar and Scanner windows on the real window: opened from the View menu, not modal,
// following real clicks on the step buttons (the highlighted cell, production and state are
// the ones the press used, as a headless run of the same presses shows), zoomed, fitted and
// exported.

#include <QAction>
#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QGraphicsView>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>

#include "automaton_dot.h"
#include "automaton_graph.h"
#include "automaton_scene.h"
#include "diagram_view.h"
#include "grammar_dot.h"
#include "grammar_tables.h"
#include "grammar_window.h"
#include "graph_layout.h"
#include "grid_scene.h"
#include "grid_view.h"
#include "gui_helpers.h"
#include "main_window.h"
#include "next_state_table.h"
#include "press.h"
#include "run_controls.h"
#include "run_recording.h"
#include "scanner.h"
#include "scanner_window.h"
#include "session.h"
#include "source_editor.h"
#include "source_file.h"
#include "source_reader.h"
#include "test_files.h"

Q_DECLARE_METATYPE(Button)

namespace {

const std::string DemoPath = QUILLON_SOURCE_DIR "/examples/demo.qls";
constexpr int PressLimit = 5000;

int stateOf(const Pane& states, int line) { return std::atoi(states.lineAt(line)->c_str()); }

// What both windows show after these presses, as a headless run of them gives it: the cell
// and production that the last press expanded, the state the scanner is in and the steps of
// the last token scanned.
struct Highlight {
    std::vector<QPoint> cells;
    int productionRow = -1;
    int state = -1;
    std::vector<Transition> path;
};

Highlight headlessHighlight(const std::string& text, const std::vector<Button>& presses) {
    Session session(text);
    Workspace& ws = session.ws;
    Highlight h;
    for (Button button : presses) {
        std::string top = topText(ws.parseStack);
        std::string token = tokenClassOf(ws);
        int statesBefore = ws.states.lineCount();
        Outcome outcome = press(ws, button);
        int row = nonterminalIndex(top);
        int column = terminalIndex(token);
        h.cells.clear();
        h.productionRow = -1;
        if (button != Button::Scan && outcome == Outcome::Continued && !top.empty() &&
            symbolKind(top) == SymbolKind::Nonterminal && row <= NonterminalCount &&
            column <= TerminalCount) {
            h.cells = {QPoint(column - 1, row - 1)};
            h.productionRow =
                ParseTable[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)] - 1;
        }
        int from = outcome == Outcome::Started ? 0 : statesBefore;
        if (ws.states.lineCount() == 0) {
            h.path.clear();
        } else if (ws.states.lineCount() > from) {
            h.path.clear();
            for (int i = from; i + 1 < ws.states.lineCount(); ++i)
                h.path.push_back({stateOf(ws.states, i), stateOf(ws.states, i + 1)});
        }
        h.state = ws.states.lineCount() ? stateOf(ws.states, ws.states.lineCount() - 1) : -1;
    }
    return h;
}

void trigger(QWidget& owner, const char* name) {
    QAction* action = owner.findChild<QAction*>(name);
    QVERIFY2(action, name);
    action->trigger();
}

}  // namespace

class DiagramWindowsTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void viewMenuOpensBothWindowsBesideTheMainWindow();
    void grammarWindowFollowsParseAndCompile_data();
    void grammarWindowFollowsParseAndCompile();
    void scannerWindowFollowsScan();
    void bothWindowsFollowTheRunStripAndBack();
    void graphvizLaysOutBothDiagrams();
    void windowsZoomFitAndExport_data();
    void windowsZoomFitAndExport();
    void tablesGrowWithTheZoomAndKeepTheirHeadings();

private:
    void press(Button button);
    GrammarWindow* grammar();
    ScannerWindow* scanner();

    std::unique_ptr<WindowBesideHeadless> run_;
};

void DiagramWindowsTest::init() {
    SourceFileText demo = readSourceFile(DemoPath);
    QVERIFY(demo.ok);
    run_ = std::make_unique<WindowBesideHeadless>(demo.text);
    QVERIFY(QTest::qWaitForWindowExposed(&run_->recorded.window));
}

void DiagramWindowsTest::cleanup() { run_.reset(); }

void DiagramWindowsTest::press(Button button) { run_->press(button); }

GrammarWindow* DiagramWindowsTest::grammar() {
    trigger(run_->recorded.window, "menu109");
    return run_->recorded.window.findChild<GrammarWindow*>("GrammarWindow");
}

ScannerWindow* DiagramWindowsTest::scanner() {
    trigger(run_->recorded.window, "menu110");
    return run_->recorded.window.findChild<ScannerWindow*>("ScannerWindow");
}

void DiagramWindowsTest::viewMenuOpensBothWindowsBesideTheMainWindow() {
    GrammarWindow* g = grammar();
    ScannerWindow* s = scanner();
    QVERIFY(g && s);
    for (QWidget* w : {static_cast<QWidget*>(g), static_cast<QWidget*>(s)}) {
        QVERIFY(QTest::qWaitForWindowExposed(w));
        QVERIFY(w->isWindow());
        QCOMPARE(w->windowModality(), Qt::NonModal);
    }
    QVERIFY(!QApplication::activeModalWidget());
    QCOMPARE(g->windowTitle(), QString("Grammar"));
    QCOMPARE(s->windowTitle(), QString("Scanner"));
    // The main window still takes clicks while both are open.
    press(Button::Scan);
    QCOMPARE(run_->recorded.window.workspace().tokenHistory.lineCount(), 1);
    // A second View command raises the same window rather than making another.
    QCOMPARE(grammar(), g);
    QCOMPARE(run_->recorded.window.findChildren<GrammarWindow*>().size(), 1);

    // Graphviz laid the automaton out: every state, and every edge the table gives.
    QVERIFY(s->automaton()->laidOut());
    for (const AutomatonEdge& e : automatonEdges())
        QVERIFY(s->automaton()->hasEdge({e.from, e.to}));

    // The differences are marked and explained.
    auto* differences = control<QLabel>(*g, "differences");
    QVERIFY(differences->text().contains("ELSE with &quot;;&quot;"));
    QVERIFY(differences->text().contains("REL_EXPR with &quot;(&quot;"));
    QCOMPARE(g->productions()->item(0, 1)->text().count(',') + 1, 12);

    run_->recorded.window.close();  // the windows beside it go with it
    QVERIFY(!g->isVisible() && !s->isVisible());
}

void DiagramWindowsTest::grammarWindowFollowsParseAndCompile_data() {
    QTest::addColumn<Button>("button");
    QTest::newRow("parse") << Button::Parse;
    QTest::newRow("compile") << Button::Compile;
}

void DiagramWindowsTest::grammarWindowFollowsParseAndCompile() {
    QFETCH(Button, button);
    GrammarWindow* g = grammar();
    QVERIFY(g && QTest::qWaitForWindowExposed(g));
    const Workspace& ws = run_->headless.ws;
    int lookups = 0;
    int presses = 0;
    do {
        std::string top = topText(ws.parseStack);
        std::string token = tokenClassOf(ws);
        bool running = ws.parseStack.lineCount() > 0 && runningButton(ws) == button;
        press(button);
        std::vector<QPoint> expected;
        int row = nonterminalIndex(top);
        if (running && !top.empty() && symbolKind(top) == SymbolKind::Nonterminal &&
            row <= NonterminalCount) {
            int column = terminalIndex(token);
            int p = ParseTable[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)];
            // The press did expand that cell: its production's first symbol is on top now.
            std::string first(Productions[static_cast<std::size_t>(p)].substr(
                0, Productions[static_cast<std::size_t>(p)].find(' ')));
            if (button == Button::Parse && first[0] == '{') first.clear();
            if (!first.empty()) QCOMPARE(topText(ws.parseStack), first);
            expected.push_back(QPoint(column - 1, row - 1));
            QCOMPARE(g->productions()->currentRow(), p - 1);
            QVERIFY(g->productions()->item(p - 1, 0)->isSelected());
            ++lookups;
        }
        QCOMPARE(g->parseTable()->marks(), expected);
        bool stillRunning = ws.stepMode != StepMode::Idle && ws.parseStack.lineCount() > 0;
        QCOMPARE(g->parseTable()->tintedRow(),
                 stillRunning && nonterminalIndex(topText(ws.parseStack)) <= NonterminalCount
                     ? nonterminalIndex(topText(ws.parseStack)) - 1
                     : -1);
        if (stillRunning)
            QCOMPARE(g->parseTable()->tintedColumn(),
                     terminalIndex(tokenClassOf(ws)) <= TerminalCount
                         ? terminalIndex(tokenClassOf(ws)) - 1
                         : -1);
    } while (ws.stepMode != StepMode::Idle && ++presses < PressLimit);
    QVERIFY(lookups > 50);
    QCOMPARE(run_->recorded.boxes.shown.size(), std::size_t{1});
}

void DiagramWindowsTest::scannerWindowFollowsScan() {
    ScannerWindow* s = scanner();
    QVERIFY(s && QTest::qWaitForWindowExposed(s));
    const Workspace& ws = run_->headless.ws;
    int presses = 0;
    do {
        int before = ws.stepMode == StepMode::Scanning ? ws.states.lineCount() : 0;
        press(Button::Scan);
        // The press's own States lines give its transitions; the last one ends in the
        // accepting state, which is the current state.
        std::vector<Transition> expected;
        for (int i = before; i + 1 < ws.states.lineCount(); ++i)
            expected.push_back({stateOf(ws.states, i), stateOf(ws.states, i + 1)});
        int current = stateOf(ws.states, ws.states.lineCount() - 1);
        QCOMPARE(s->automaton()->currentState(), current);
        QVERIFY(s->automaton()->transitions() == expected);
        for (const Transition& t : expected) QVERIFY(s->automaton()->hasEdge(t));
        QCOMPARE(s->nextStates()->tintedRow(), current);
        // In the table, the last cell marked is the last transition's state and character.
        int lastChar = shownCharCode(*ws.characters.lineAt(ws.characters.lineCount() - 2));
        QPoint lastCell(characterClassOf(lastChar), expected.back().first);
        QCOMPARE(s->nextStates()->marks().back(), lastCell);
    } while (ws.registers.lastTokenClass != "_endfile" && ++presses < PressLimit);

    // After a failed parse every pane is empty, and so is the highlight.
    press(Button::Parse);
    run_->recorded.window.newFile();
    QCOMPARE(s->automaton()->currentState(), -1);
    QVERIFY(s->nextStates()->marks().empty());

    // The picture in docs/ is renewed on request only.
    run_->recorded.window.sourceEditor()->setLatin1Text("program p; begin x := 12; end.");
    for (int i = 0; i < 6; ++i) clickButton(run_->recorded.window, 100);
    trigger(*s, "fit");
    QCoreApplication::processEvents();
    QVERIFY(s->grab().save(picturePath("scanner_window.png")));
}

// Back, Forward, First, Run to End and Play change the workspace without the step buttons:
// both windows show what the presses now in effect used, as if pressed up to there.
void DiagramWindowsTest::bothWindowsFollowTheRunStripAndBack() {
    GrammarWindow* g = grammar();
    ScannerWindow* s = scanner();
    QVERIFY(g && s && QTest::qWaitForWindowExposed(g) && QTest::qWaitForWindowExposed(s));
    MainWindow& window = run_->recorded.window;
    RunControls* controls = window.runControls();
    auto click = [&, controls](const char* action) {
        QTest::mouseClick(controls->widgetForAction(controls->findChild<QAction*>(action)),
                          Qt::LeftButton);
        waitForWork(window);
    };
    const std::string text = readSourceFile(DemoPath).text;
    auto check = [&](const char* after) {
        std::vector<Button> inEffect;
        for (std::size_t i = 0; i < window.recording().history().done(); ++i)
            inEffect.push_back(window.recording().history().records()[i].button);
        Highlight expected = headlessHighlight(text, inEffect);
        QVERIFY2(g->parseTable()->marks() == expected.cells, after);
        QTableWidget* productions = g->productions();
        QVERIFY2(productions->selectedItems().isEmpty() == (expected.productionRow < 0), after);
        if (expected.productionRow >= 0)
            QVERIFY2(productions->item(expected.productionRow, 0)->isSelected(), after);
        QVERIFY2(s->automaton()->currentState() == expected.state, after);
        QVERIFY2(s->automaton()->transitions() == expected.path, after);
    };

    for (int i = 0; i < 8; ++i) clickButton(window, 200);
    check("Parse");
    // Up to a press that expanded a cell, so that Back has one to take away.
    for (int i = 0; i < 12 || g->parseTable()->marks().empty(); ++i) clickButton(window, 300);
    check("Compile");
    click("stepBack");
    check("Back");
    click("stepBack");
    check("Back twice");
    click("stepForward");
    check("Forward");
    click("stepToEnd");
    QCOMPARE(window.workspace().stepMode, StepMode::Idle);
    check("Run to End");
    auto* speed = control<QComboBox>(window, "stepSpeed");
    speed->setCurrentIndex(speed->count() - 1);  // the fastest
    std::size_t ended = window.recording().history().done();
    click("stepPlay");
    QTRY_VERIFY(window.recording().history().done() >= ended + 6);
    click("stepPlay");  // now Pause
    check("Play");
    click("stepFirst");
    check("First");
    QVERIFY(g->parseTable()->marks().empty());
}

// What quillonc prints for slides is what Graphviz reads: every node and edge comes back.
void DiagramWindowsTest::graphvizLaysOutBothDiagrams() {
    GraphLayout grammarLayout = layoutGraph(grammarDot(grammarAnalysis()));
    QCOMPARE(grammarLayout.nodes.size(), std::size_t{NonterminalCount});
    QVERIFY(grammarLayout.edges.size() > std::size_t{NonterminalCount});
    GraphLayout automatonLayout = layoutGraph(automatonDot());
    QCOMPARE(automatonLayout.nodes.size(), std::size_t{ScannerStates + 1});  // and "start"
    QCOMPARE(automatonLayout.edges.size(), automatonEdges().size() + 1);
    for (const EdgePlace& edge : automatonLayout.edges) {
        QRectF r = edge.path.boundingRect();  // a straight edge has no height
        QRectF around = automatonLayout.bounds.adjusted(-1, -1, 1, 1);
        QVERIFY(around.contains(r.topLeft()) && around.contains(r.bottomRight()));
        QVERIFY(!edge.arrow.isEmpty());
    }
    QVERIFY(layoutGraph("digraph {").nodes.empty());
}

void DiagramWindowsTest::windowsZoomFitAndExport_data() {
    QTest::addColumn<QString>("menu");
    QTest::addColumn<QString>("file");
    QTest::newRow("grammar svg") << "menu109"
                                 << "table.svg";
    QTest::newRow("scanner png") << "menu110"
                                 << "automaton.png";
}

void DiagramWindowsTest::windowsZoomFitAndExport() {
    QFETCH(QString, menu);
    QFETCH(QString, file);
    trigger(run_->recorded.window, menu.toLatin1().constData());
    auto* window = qobject_cast<DiagramWindow*>(QApplication::activeWindow());
    if (!window)
        window = run_->recorded.window.findChild<DiagramWindow*>(
            menu == "menu109" ? "GrammarWindow" : "ScannerWindow");
    QVERIFY(window && QTest::qWaitForWindowExposed(window));
    auto* view = window->findChild<DiagramView*>();
    double start = view->zoom();
    trigger(*window, "zoomIn");
    QVERIFY(view->zoom() > start);
    trigger(*window, "zoomOut");
    trigger(*window, "zoomOut");
    QVERIFY(view->zoom() < start);
    trigger(*window, "fit");
    QCoreApplication::processEvents();
    QRectF shown = view->mapToScene(view->viewport()->rect()).boundingRect();
    QVERIFY2(shown.adjusted(-1, -1, 1, 1).contains(view->sceneRect()),
             qPrintable(QString("%1 %2 %3 %4")
                            .arg(shown.x())
                            .arg(shown.y())
                            .arg(view->sceneRect().width())
                            .arg(view->sceneRect().height())));

    TempDir temp;
    QString path = QString::fromStdString((temp.path / file.toStdString()).string());
    whenModalOpens<QFileDialog>([path](QFileDialog& dialog) {
        auto* name = dialog.findChild<QLineEdit*>("fileNameEdit");
        name->setText(path);
        QTest::keyClick(name, Qt::Key_Return);
    });
    trigger(*window, "export");
    QVERIFY(QFileInfo::exists(path));
    if (file.endsWith(".svg")) {
        QFile svg(path);
        QVERIFY(svg.open(QIODevice::ReadOnly));
        QByteArray text = svg.readAll();
        QVERIFY(text.contains("<svg"));
        QVERIFY(text.contains("PROGRAM"));
    } else {
        QImage image(path);
        QVERIFY(image.width() > 1000 && image.height() > 300);
    }
    // Again over the picture just written, on a full disk: it stays, and a box says why.
    std::string written = readFile(path.toStdString());
    QString told;
    whenSaveReplaces(path, &told);
    {
        DiskFullAfter full(100);
        trigger(*window, "export");
    }
    QCOMPARE(readFile(path.toStdString()), written);
    QCOMPARE(told, "The picture could not be written to " + path + ": File too large.");
    QCOMPARE(entriesOf(QString::fromStdString(temp.path.string())), QStringList{file});

    if (menu == "menu109") {
        // The Grammar window's picture, in the middle of a parse of the worked example.
        auto* g = static_cast<GrammarWindow*>(window);
        for (int i = 0;
             i < 60 || g->parseTable()->marks().empty() || g->parseTable()->tintedRow() < 0; ++i)
            clickButton(run_->recorded.window, 200);
        QCoreApplication::processEvents();
        QVERIFY(window->grab().save(picturePath("grammar_window.png")));
    }
}

// At 200% the cells and rows grow with their text, every set reads whole, short headings
// stand upright, and a grid scrolled to its last cell still shows that cell's row and column
// headings (drawn in the heading grey at the view's edges); the Scanner window opens on its
// state numbers.
void DiagramWindowsTest::tablesGrowWithTheZoomAndKeepTheirHeadings() {
    run_->recorded.window.zoom().setFactor(2.0);
    GrammarWindow* g = grammar();
    ScannerWindow* s = scanner();
    QVERIFY(QTest::qWaitForWindowExposed(g) && QTest::qWaitForWindowExposed(s));
    auto* sets = control<QTableWidget>(*g, "sets");
    QFontMetrics letters(sets->font());
    QCOMPARE(sets->font().pointSizeF(), 2 * QApplication::font().pointSizeF());
    QVERIFY(sets->rowHeight(0) >= letters.height() + 6);
    for (int row = 0; row < sets->rowCount(); ++row)
        QVERIFY(sets->columnWidth(3) >= letters.horizontalAdvance(sets->item(row, 3)->text()));

    GridScene* table = g->parseTable();
    auto* tableView = control<GridView>(*g, "parseTable");
    QCOMPARE(tableView->mapFromScene(QPointF(0, 0)), QPoint(0, 0));
    // A press far to the right: the cell it used shows beside the row headings.
    for (int i = 0; i < 40 || table->marks().empty(); ++i) clickButton(run_->recorded.window, 200);
    QCoreApplication::processEvents();
    QVERIFY(tableView->mapToScene(0, 0).x() > 0);
    QPointF used = table->cellRect(table->marks().back().y(), table->marks().back().x()).topLeft();
    QVERIFY(tableView->mapFromScene(used).x() >= table->headingsWidth() * tableView->zoom());
    QVERIFY(g->grab().save(picturePath("grammar_window_200.png")));  // for the README
    for (int t = 1; t <= TerminalCount; ++t) {
        bool turned = table->isTurned(t - 1);
        std::string_view name = TerminalNames[static_cast<std::size_t>(t)];
        if (name == ";" || name == "," || name == ":=" || name == ":") QVERIFY(!turned);
        if (name.size() > 4) QVERIFY(turned);
    }

    const QRgb heading = qRgb(238, 238, 238);
    for (auto [window, grid] : {std::pair{static_cast<QWidget*>(g), table},
                                std::pair{static_cast<QWidget*>(s), s->nextStates()}}) {
        auto* view = window->findChild<GridView*>();
        QVERIFY(view);
        QCOMPARE(view->zoom(), 2.0);
        QCoreApplication::processEvents();
        if (window == s)  // the state numbers in view
            QCOMPARE(view->mapFromScene(QPointF(0, 0)), QPoint(0, 0));
        view->resize(view->width() / 2, view->height() / 2);  // room to scroll both ways
        QRectF scene = grid->sceneRect();
        int rows = static_cast<int>((scene.height() - grid->headingsHeight()) / 20);
        int columns = static_cast<int>((scene.width() - grid->headingsWidth()) / 30);
        QRectF last = grid->cellRect(rows - 1, columns - 1);
        view->ensureVisible(last, 0, 0);
        QCoreApplication::processEvents();
        QVERIFY(view->mapToScene(0, 0).x() > 0 && view->mapToScene(0, 0).y() > 0);
        QImage shown = view->viewport()->grab().toImage();
        QPoint cell = view->mapFromScene(last.center());
        QVERIFY(view->viewport()->rect().contains(cell));
        QCOMPARE(shown.pixel(2, cell.y()), heading);
        QCOMPARE(shown.pixel(cell.x(), 2), heading);
        QPoint rowName = view->mapFromScene(QPointF(grid->headingsWidth() / 2, last.center().y()));
        bool ink = false;  // the row's name is written in its heading, where it was
        for (int x = 0; x < grid->headingsWidth() * view->zoom(); ++x)
            ink = ink || qGray(shown.pixel(x, rowName.y())) < 100;
        QVERIFY(ink);
    }
    run_->recorded.window.zoom().setFactor(1.0);
}

QTEST_MAIN(DiagramWindowsTest)
#include "diagram_windows_test.moc"
