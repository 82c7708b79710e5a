// The Tree window on the real window: View > Tree opens it beside the main window, it grows
// with clicks of Parse and Compile, highlights and shows the last press's node, a click on a
// node marks its tokens in the editor, and the tree exports as SVG and PNG.

#include <QAccessible>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <map>

#include "grammar_tables.h"
#include "gui_helpers.h"
#include "parse_tree.h"
#include "press.h"
#include "session.h"
#include "source_editor.h"
#include "source_file.h"
#include "test_files.h"
#include "tree_view.h"
#include "tree_window.h"

namespace {

std::string exampleText(const char* name) {
    SourceFileText file = readSourceFile(std::string(QUILLON_SOURCE_DIR "/examples/") + name);
    return file.text;
}

}  // namespace

class TreeWindowTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void opensBesideTheMainWindow();
    void followsPressesAndShowsTheLastNode();
    void clickedNodeMarksItsTokens();
    void catchesUpWhenOpenedLate();
    void layoutIsTidy();
    void survivesTakingPressesBack();
    void laysOutAfterMovingManyPressesAtOnce();
    void exportsSvgAndPngAndIsPictured();
    void labelsFitTheirBoxesAtEveryZoom();
    void keysMoveBetweenNodesAndFold();
    void assistantsReadTheNodes();

private:
    void open();
    void click(int buttonId, int times);
    TreeWindow* tree() const { return recorded_->window.treeWindow(); }
    QString lastPress() const { return control<QLineEdit>(*tree(), "lastPress")->text(); }

    std::unique_ptr<RecordedWindow> recorded_;
};

void TreeWindowTest::init() {
    recorded_ = std::make_unique<RecordedWindow>();
    recorded_->window.sourceEditor()->setLatin1Text(exampleText("demo.qls"));
    recorded_->window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&recorded_->window));
}

void TreeWindowTest::cleanup() { recorded_.reset(); }

void TreeWindowTest::open() {
    control<QAction>(recorded_->window, "menu111")->trigger();
    QVERIFY(QTest::qWaitForWindowExposed(tree()));
}

void TreeWindowTest::click(int buttonId, int times) {
    for (int i = 0; i < times; ++i) clickButton(recorded_->window, buttonId);
}

void TreeWindowTest::opensBesideTheMainWindow() {
    QVERIFY(!tree()->isVisible());
    open();
    QVERIFY(tree()->isVisible());
    QVERIFY(!tree()->isModal());
    QVERIFY(QApplication::activeModalWidget() == nullptr);
    QVERIFY(tree()->frameGeometry().left() > recorded_->window.frameGeometry().right());
    QCOMPARE(lastPress(), QString("Press Parse or Compile to grow the tree."));
    click(200, 1);  // the main window still takes clicks
    QCOMPARE(tree()->tree().nodeCount(), 1);
}

void TreeWindowTest::followsPressesAndShowsTheLastNode() {
    open();
    // The line says what quillonc trace --explain says of the same press.
    const std::vector<Explanation> said = demoExplanations("parse");
    auto saidOf = [&said](std::size_t press) {
        const Explanation& e = said.at(press - 1);
        return QString::fromStdString("Last press (" + e.kind + "): " + e.text);
    };
    click(200, 1);
    QCOMPARE(lastPress(), saidOf(1));
    QVERIFY(lastPress().startsWith("Last press (start): a new parse begins"));
    click(200, 1);
    QCOMPARE(lastPress(), saidOf(2));
    QCOMPARE(tree()->tree().nodeCount(), 9);
    click(200, 1);
    QCOMPARE(lastPress(), saidOf(3));
    QCOMPARE(tree()->tree().progress().lastNode, 1);
    // The status line, part of every dump, says nothing of the tree.
    QCOMPARE(control<QLabel>(recorded_->window, "status500")->text(), QString("Parsing..."));

    // Far into a compilation of the largest example the last node is still in view.
    recorded_->window.sourceEditor()->setLatin1Text(exampleText("large_4999.qls"));
    QCOMPARE(tree()->tree().nodeCount(), 0);  // a new text ends the run and its tree
    click(300, 1500);
    const ParseTree& t = tree()->tree();
    QVERIFY(t.nodeCount() > 1000);
    TreeView* view = tree()->view();
    int last = t.progress().lastNode;
    QVERIFY(last > 0);
    QVERIFY(view->viewport()->rect().contains(view->viewPosition(last)));
    QVERIFY(lastPress().startsWith("Last press ("));
    QVERIFY(!lastPress().contains("(start)"));
}

void TreeWindowTest::clickedNodeMarksItsTokens() {
    open();
    click(200, 12);  // to "CONST_DECL -> _identifier = _number ;" and the match of "max"
    const ParseTree& t = tree()->tree();
    int decl = -1;
    for (int i = 0; i < t.nodeCount(); ++i)
        if (t.node(i).symbol == "CONST_DECL") decl = i;
    QVERIFY(decl > 0);
    click(200, 4);  // "max", "=", "3" and ";" matched
    TreeView* view = tree()->view();
    view->fitToWindow();
    QTest::qWait(1);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->viewPosition(decl));
    QCOMPARE(view->selectedNode(), decl);
    QString info = control<QLineEdit>(*tree(), "nodeInfo")->text();
    QVERIFY2(info.startsWith("CONST_DECL -> _identifier = _number ; (production 7)"),
             qPrintable(info));
    QList<QTextEdit::ExtraSelection> marks =
        recorded_->window.sourceEditor()->editor()->extraSelections();
    QVERIFY(std::any_of(marks.begin(), marks.end(), [](const QTextEdit::ExtraSelection& mark) {
        return mark.cursor.selectedText() == "max = 3;";
    }));
    // The editor's selection, the scanner's read position, stays where the scanner left it.
    const Workspace& ws = recorded_->window.workspace();
    QCOMPARE(recorded_->window.sourceEditor()->selectionStart(), ws.source.selectionStart());
}

void TreeWindowTest::catchesUpWhenOpenedLate() {
    open();
    click(300, 10);
    tree()->close();
    click(300, 30);
    open();
    const ParseTree& t = tree()->tree();
    QVERIFY(t.nodeCount() > 20);
    QCOMPARE(t.progress().presses, 40);
    TreeView* view = tree()->view();
    QVERIFY(view->viewport()->rect().contains(view->viewPosition(t.progress().lastNode)));
    TreeView whole(t);  // laid out at once, as if it had been open all along
    whole.treeChanged();
    for (int n = 0; n < t.nodeCount(); ++n) QCOMPARE(view->nodeRect(n), whole.nodeRect(n));
    double zoom = view->zoom();
    control<QAction>(*tree(), "zoomIn")->trigger();
    QVERIFY(view->zoom() > zoom);
    control<QAction>(*tree(), "fit")->trigger();
    QVERIFY(view->treeSize().width() * view->zoom() <= view->viewport()->width() + 1);
}

// On every level the boxes keep the tree's left-to-right order without touching, and every
// parent stands centred over its first and last child: after a whole compilation, and after
// a compilation that grew press by press, laid out again only where it changed.
void TreeWindowTest::layoutIsTidy() {
    open();
    recorded_->window.sourceEditor()->setLatin1Text(exampleText("large_1000.qls"));
    click(300, 900);
    const ParseTree& t = tree()->tree();
    TreeView* view = tree()->view();
    auto check = [&] {
        std::map<double, std::vector<QRectF>> levels;  // preorder within each level
        std::vector<int> pending{0};
        while (!pending.empty()) {
            int i = pending.back();
            pending.pop_back();
            levels[view->nodeRect(i).top()].push_back(view->nodeRect(i));
            const TreeNode& n = t.node(i);
            for (int c = n.childCount - 1; c >= 0; --c) pending.push_back(n.firstChild + c);
            if (n.childCount > 0) {
                double middle = (view->nodeRect(n.firstChild).center().x() +
                                 view->nodeRect(n.firstChild + n.childCount - 1).center().x()) /
                                2;
                QVERIFY(std::abs(view->nodeRect(i).center().x() - middle) < 0.01);
            }
        }
        for (const auto& [top, boxes] : levels)
            for (std::size_t b = 1; b < boxes.size(); ++b)
                QVERIFY2(boxes[b].left() >= boxes[b - 1].right() + TreeLayout::Gap - 0.01,
                         qPrintable(QString("level %1, box %2").arg(top).arg(b)));
    };
    check();
    TreeView whole(t);  // the same tree laid out at once
    whole.treeChanged();
    for (int i = 0; i < t.nodeCount(); ++i) QCOMPARE(whole.nodeRect(i), view->nodeRect(i));
}

// Back and Forward on the strip take the tree with them: the window shows every earlier tree
// as it was, laid out as if it had grown only that far, and Forward grows it again.
void TreeWindowTest::survivesTakingPressesBack() {
    open();
    std::vector<QString> said;
    std::vector<int> counts;
    for (int i = 0; i < 60; ++i) {
        click(300, 1);
        said.push_back(lastPress());
        counts.push_back(tree()->tree().nodeCount());
    }
    TreeView* view = tree()->view();
    auto* back = control<QAction>(recorded_->window, "stepBack");
    for (std::size_t i = said.size() - 1; i > 0; --i) {
        back->trigger();
        QCOMPARE(lastPress(), said[i - 1]);
        QCOMPARE(tree()->tree().nodeCount(), counts[i - 1]);
        TreeView grown(tree()->tree());
        grown.treeChanged();
        for (int n = 0; n < tree()->tree().nodeCount(); ++n)
            QCOMPARE(view->nodeRect(n), grown.nodeRect(n));
    }
    auto* forward = control<QAction>(recorded_->window, "stepForward");
    for (std::size_t i = 1; i < said.size(); ++i) {
        forward->trigger();
        QCOMPARE(lastPress(), said[i]);
        QCOMPARE(tree()->tree().nodeCount(), counts[i]);
    }
    click(300, 1);  // and the tree goes on from there
    QVERIFY(lastPress() != said.back());
    // First, then Run to End, which makes the presses again in one go and presses on: the
    // tree is the one that pressing Compile to the end grows.
    control<QAction>(recorded_->window, "stepFirst")->trigger();
    control<QAction>(recorded_->window, "stepToEnd")->trigger();
    waitForWork(recorded_->window);
    Session headless(exampleText("demo.qls"));
    ParseTree grown;
    do grown.follow(headless.ws, Button::Compile, press(headless.ws, Button::Compile));
    while (!runEnded(headless.ws, Button::Compile));
    QVERIFY(treeLines(tree()->tree()) == treeLines(grown));
}

// Run to End after Back, and First, move through many presses before the window shows the
// tree again: it lays the tree out as if the tree had grown to there press by press.
void TreeWindowTest::laysOutAfterMovingManyPressesAtOnce() {
    open();
    auto laidOutAsAWhole = [this] {
        const ParseTree& t = tree()->tree();
        TreeView whole(t);
        whole.treeChanged();
        int wrong = 0;
        for (int n = 0; n < t.nodeCount(); ++n)
            wrong += tree()->view()->nodeRect(n) != whole.nodeRect(n);
        return wrong;
    };
    click(300, 60);
    auto* back = control<QAction>(recorded_->window, "stepBack");
    for (int i = 0; i < 8; ++i) back->trigger();
    control<QAction>(recorded_->window, "stepToEnd")->trigger();
    waitForWork(recorded_->window);
    QVERIFY(tree()->tree().nodeCount() > 300);
    QCOMPARE(laidOutAsAWhole(), 0);
    click(200, 20);
    control<QAction>(recorded_->window, "stepFirst")->trigger();
    QVERIFY(tree()->tree().nodeCount() > 300);
    QCOMPARE(laidOutAsAWhole(), 0);
}

void TreeWindowTest::exportsSvgAndPngAndIsPictured() {
    open();
    click(300, 400);
    QCOMPARE(recorded_->boxes.shown.size(), std::size_t{1});  // "Compile Successful"
    TempDir dir;
    QString svg = QString::fromStdString((dir.path / "tree.svg").string());
    QString png = QString::fromStdString((dir.path / "tree.png").string());
    QCOMPARE(tree()->exportSvg(svg), QString());
    QCOMPARE(tree()->exportPng(png), QString());
    std::string svgText = readFile(svg.toStdString());
    QVERIFY(svgText.find("<svg") != std::string::npos);
    QVERIFY(svgText.find("PROGRAM 2") != std::string::npos);
    QImage image(png);
    QCOMPARE(image.size(), tree()->view()->treeSize().toSize());
    QCOMPARE(tree()->exportPng("/nonexistent/dir/tree.png"), QString("No such file or directory"));
    // Through the menu, the name typed into the save dialog.
    QString typed = QString::fromStdString((dir.path / "typed.svg").string());
    whenModalOpens<QFileDialog>([typed](QFileDialog& dialog) {
        auto* name = dialog.findChild<QLineEdit*>("fileNameEdit");
        name->setText(typed);
        QTest::keyClick(name, Qt::Key_Return);
    });
    control<QAction>(*tree(), "exportSvg")->trigger();
    QVERIFY(readFile(typed.toStdString()).find("<svg") != std::string::npos);
    // Each over its old picture on a full disk: the picture stays, and a box says why.
    for (const char* action : {"exportSvg", "exportPng"}) {
        QString old = action == std::string("exportSvg") ? svg : png;
        std::string written = readFile(old.toStdString());
        QString told;
        whenSaveReplaces(old, &told);
        {
            DiskFullAfter full(100);
            control<QAction>(*tree(), action)->trigger();
        }
        QCOMPARE(readFile(old.toStdString()), written);
        QCOMPARE(told, "The tree could not be written to " + old + ": File too large.");
    }
    QCOMPARE(entriesOf(QString::fromStdString(dir.path.string())),
             QStringList({"tree.png", "tree.svg", "typed.svg"}));

    // A picture of the window as a student sees it, the last node in view.
    control<QAction>(recorded_->window, "menu101")->trigger();  // New ends the run under way
    QCOMPARE(tree()->tree().nodeCount(), 0);
    recorded_->window.sourceEditor()->setLatin1Text(exampleText("demo.qls"));
    click(300, 60);
    tree()->resize(900, 560);
    QCoreApplication::processEvents();
    TreeView* view = tree()->view();
    view->fitToWindow();
    view->zoomIn();
    view->zoomIn();
    view->showLastNode();
    int parent = tree()->tree().node(tree()->tree().progress().lastNode).parent;
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->viewPosition(parent));
    QVERIFY(control<QLineEdit>(*tree(), "nodeInfo")->text().contains("production"));
    QVERIFY(tree()->grab().save(picturePath("tree_window.png")));
}

// Measured in the font the view shows them in: every label and token's text inside its box,
// and the boxes of a level apart, at 100%, 200% and 300%.
void TreeWindowTest::labelsFitTheirBoxesAtEveryZoom() {
    open();
    click(300, 60);
    TreeView* view = tree()->view();
    const ParseTree& t = tree()->tree();
    for (double zoom : {1.0, 2.0, 3.0}) {
        recorded_->window.zoom().setFactor(zoom);
        QCOMPARE(view->font().pointSizeF(), zoom * QApplication::font().pointSizeF());
        QFont italic = view->font();
        italic.setItalic(true);
        QFontMetricsF plain(view->font()), slanted(italic);
        std::map<double, std::vector<QRectF>> levels;
        for (int i = 0; i < t.nodeCount(); ++i) {
            QRectF box = view->nodeRect(i);
            levels[box.top()].push_back(box);
            const TreeNode& n = t.node(i);
            bool mismatched = n.state == NodeState::Mismatched;
            bool twoLines = mismatched || (n.state == NodeState::Matched &&
                                           symbolKind(n.symbol) == SymbolKind::TokenClass);
            QString second = QString(mismatched ? "!= " : "") + QString::fromLatin1(n.text.c_str());
            QString label = view->nodeText(i);
            if (twoLines) label.chop(second.size() + 1);
            double wide =
                std::max(plain.horizontalAdvance(label), slanted.horizontalAdvance(label));
            QString at = QString("node %1 at %2%").arg(i).arg(zoom * 100);
            QVERIFY2(wide <= box.width(), qPrintable(at));
            QVERIFY2(plain.height() * (twoLines ? 2 : 1) <= box.height(), qPrintable(at));
        }
        for (auto& [top, boxes] : levels) {
            std::sort(boxes.begin(), boxes.end(),
                      [](const QRectF& a, const QRectF& b) { return a.left() < b.left(); });
            for (std::size_t b = 1; b < boxes.size(); ++b)
                QVERIFY(boxes[b].left() >= boxes[b - 1].right());
        }
    }
    recorded_->window.zoom().setFactor(1.0);
}

// The arrows go to the parent, the first child and the siblings, Enter tells what the node
// stands for as a click does; Minus folds a subtree and a click on its mark unfolds it.
void TreeWindowTest::keysMoveBetweenNodesAndFold() {
    open();
    click(200, 12);
    TreeView* view = tree()->view();
    const ParseTree& t = tree()->tree();
    view->setFocus();
    QTest::keyClick(view, Qt::Key_Down);
    QCOMPARE(view->selectedNode(), 0);  // the root first
    QTest::keyClick(view, Qt::Key_Down);
    int first = t.node(0).firstChild;
    QCOMPARE(view->selectedNode(), first);
    QTest::keyClick(view, Qt::Key_Right);
    QCOMPARE(view->selectedNode(), first + 1);
    QTest::keyClick(view, Qt::Key_Left);
    QTest::keyClick(view, Qt::Key_Left);  // no sibling before the first
    QCOMPARE(view->selectedNode(), first);
    QTest::keyClick(view, Qt::Key_Up);
    QCOMPARE(view->selectedNode(), 0);
    QTest::keyClick(view, Qt::Key_Up);
    QCOMPARE(view->selectedNode(), 0);
    QTest::keyClick(view, Qt::Key_Return);
    QVERIFY(control<QLineEdit>(*tree(), "nodeInfo")->text().startsWith("PROGRAM -> "));

    // DECLS's subtree (the one the parse has grown), folded and unfolded.
    int decls = -1;
    for (int i = 0; i < t.nodeCount(); ++i)
        if (t.node(i).symbol == "DECLS") decls = i;
    QVERIFY(decls > 0 && t.node(decls).childCount > 0);
    int inside = t.node(decls).firstChild;
    double wide = view->treeSize().width();
    view->selectNode(decls);
    QTest::keyClick(view, Qt::Key_Minus);
    QVERIFY(view->isFolded(decls) && !view->isShown(inside));
    QTest::keyClick(view, Qt::Key_Down);  // nothing below a folded node
    QCOMPARE(view->selectedNode(), decls);
    QVERIFY(view->treeSize().width() <= wide);
    QVERIFY(view->nodeAt(view->viewPosition(inside)) != inside);  // no longer drawn or clicked
    QRectF mark = view->foldMarkRect(decls);
    QPoint onMark = view->viewPosition(decls) +
                    ((mark.center() - view->nodeRect(decls).center()) * view->zoom()).toPoint();
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, onMark);
    QVERIFY(!view->isFolded(decls) && view->isShown(inside));
    QCOMPARE(view->treeSize().width(), wide);

    // The next press grows a folded subtree: its folds open to show the press's node.
    view->setFolded(0, true);
    click(200, 1);
    QVERIFY(view->isShown(t.progress().lastNode));
}

void TreeWindowTest::assistantsReadTheNodes() {
    open();
    click(200, 12);
    TreeView* view = tree()->view();
    QAccessibleInterface* seen = QAccessible::queryAccessibleInterface(view);
    QCOMPARE(seen->role(), QAccessible::Tree);
    QCOMPARE(seen->childCount(), tree()->tree().nodeCount());
    for (int i = 0; i < seen->childCount(); ++i) {
        QAccessibleInterface* node = seen->child(i);
        QCOMPARE(node->role(), QAccessible::TreeItem);
        QCOMPARE(node->text(QAccessible::Name), view->nodeText(i));
        QCOMPARE(seen->indexOfChild(node), i);
    }
    QCOMPARE(seen->child(0)->text(QAccessible::Name), QString("PROGRAM 2"));  // as its box says
    view->setFocus();
    QTest::keyClick(view, Qt::Key_Down);
    QVERIFY(seen->child(0)->state().selected && seen->child(0)->state().focused);
    QCOMPARE(seen->focusChild(), seen->child(0));
    QRect onScreen = seen->child(0)->rect();
    QPoint centre = view->viewport()->mapToGlobal(view->viewPosition(0));
    QVERIFY((onScreen.center() - centre).manhattanLength() <= 2);
    QVERIFY(std::abs(onScreen.width() - view->nodeRect(0).width() * view->zoom()) <= 1);
}

QTEST_MAIN(TreeWindowTest)
#include "tree_window_test.moc"
