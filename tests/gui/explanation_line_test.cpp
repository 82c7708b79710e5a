// Why a press did what it did, in the real window: the line below the work area after presses,
// Back, Forward and First, told to assistive technology, leading to the help page of its
// concept; the Grammar window's reason for the cell used; and the words of the quads in the
// Quads pane's tooltip.

#include <QtGui/private/qguiapplication_p.h>
#include <QtGui/qpa/qplatformaccessibility.h>
#include <QtGui/qpa/qplatformintegration.h>
#include <QAccessible>
#include <QLabel>
#include <QLayout>
#include <QPlainTextEdit>
#include <QTextBrowser>
#include <QToolTip>

#include "explanation_line.h"
#include "grammar_window.h"
#include "gui_helpers.h"
#include "help_window.h"
#include "source_file.h"

namespace {

const std::string DemoPath = QUILLON_SOURCE_DIR "/examples/demo.qls";

// Its while condition begins with "(": a cell where the table departs from the construction.
constexpr const char* ParenthesisedCondition =
    "program p;\nvar i : integer;\nbegin\nwhile ( i ) < 3 do\ni := 1;\nenddo;\nend.\n";

QString said(const Explanation& e) { return QString::fromStdString(e.kind + ": " + e.text); }

}  // namespace

class ExplanationLineTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void followsPressesBackForwardAndFirst();
    void isToldToAssistants();
    void theWindowGrowsByTheLineAtEachZoom_data();
    void theWindowGrowsByTheLineAtEachZoom();
    void leadsToTheHelpPageOfItsConcept();
    void grammarWindowSaysWhyTheCellHoldsItsProduction();
    void quadsTooltipSaysTheQuadInWords();
    void pictured();

private:
    MainWindow& window() { return recorded_->window; }
    ExplanationLine* line() { return window().explanationLine(); }
    void step(const char* command) {
        window().findChild<QAction*>(command)->trigger();
        QCoreApplication::processEvents();
    }
    // Presses `button` until the line's KIND is `kind`; false when no press within `limit` is.
    bool pressUntil(int button, const std::string& kind, int limit = 400) {
        for (int i = 0; i < limit; ++i) {
            clickButton(window(), button);
            if (window().recording().explanationInEffect().kind == kind) return true;
        }
        return false;
    }
    QString helpFragment() {
        auto* help = window().findChild<HelpWindow*>("HelpWindow");
        if (!help || !help->isVisible()) return {};
        return help->page()->source().fileName() + "#" + help->page()->source().fragment();
    }

    std::unique_ptr<RecordedWindow> recorded_;
};

void ExplanationLineTest::init() {
    recorded_ = std::make_unique<RecordedWindow>();
    window().openSourceFile(DemoPath);
    window().show();
    QVERIFY(QTest::qWaitForWindowExposed(&window()));
}

void ExplanationLineTest::cleanup() { recorded_.reset(); }

// The line says what quillonc trace --explain says of the same press, and after Back, Forward
// and First what it said of the press then in effect.
void ExplanationLineTest::followsPressesBackForwardAndFirst() {
    const std::vector<Explanation> parse = demoExplanations("parse");
    QVERIFY(line()->accessibleDescription().startsWith("Press a button"));
    for (std::size_t press = 0; press < 6; ++press) {
        clickButton(window(), Button::Parse);
        QCOMPARE(line()->accessibleDescription(), said(parse[press]));
        QVERIFY(line()->shownText().startsWith(QString::fromStdString(parse[press].kind + ": ")));
    }
    step("stepBack");
    step("stepBack");
    QCOMPARE(line()->accessibleDescription(), said(parse[3]));
    step("stepForward");
    QCOMPARE(line()->accessibleDescription(), said(parse[4]));
    step("stepFirst");
    QVERIFY(line()->accessibleDescription().startsWith("Press a button"));
    // An edit ends the history, and what it said with it.
    step("stepForward");
    QCOMPARE(line()->accessibleDescription(), said(parse[0]));
    QTest::keyClick(window().sourceEditor()->editor(), Qt::Key_End);
    QTest::keyClicks(window().sourceEditor()->editor(), " ");
    QVERIFY(line()->accessibleDescription().startsWith("Press a button"));
}

void ExplanationLineTest::isToldToAssistants() {
    static QStringList* told = nullptr;
    QStringList heard;
    told = &heard;
    QAccessible::installUpdateHandler([](QAccessibleEvent* event) {
        if (event->type() == QAccessible::Alert &&
            event->object()->objectName() == "ExplanationLine")
            *told << QAccessible::queryAccessibleInterface(event->object())
                         ->text(QAccessible::Description);
    });
    QGuiApplicationPrivate::platformIntegration()->accessibility()->setActive(true);
    const std::vector<Explanation> scan = demoExplanations("scan");
    clickButton(window(), Button::Scan);
    clickButton(window(), Button::Scan);
    window().refresh();  // nothing new: nothing told again
    step("stepBack");
    QAccessible::installUpdateHandler(nullptr);
    QGuiApplicationPrivate::platformIntegration()->accessibility()->setActive(false);
    QCOMPARE(heard, QStringList({said(scan[0]), said(scan[1]), said(scan[0])}));
    QAccessibleInterface* shown = QAccessible::queryAccessibleInterface(line());
    QCOMPARE(shown->text(QAccessible::Name), QString("Why the last press did what it did"));
    QVERIFY(line()->focusPolicy() & Qt::TabFocus);
}

void ExplanationLineTest::theWindowGrowsByTheLineAtEachZoom_data() {
    QTest::addColumn<double>("zoom");
    QTest::newRow("100%") << 1.0;
    QTest::newRow("200%") << 2.0;
}

// Directly below the client area, which keeps its size and place, as wide as it and as high as
// the zoom makes the line; the longest explanation of the demo ends in "..." within it.
void ExplanationLineTest::theWindowGrowsByTheLineAtEachZoom() {
    QFETCH(double, zoom);
    window().zoom().setFactor(zoom);
    window().layout()->activate();
    QWidget* client = window().clientArea();
    QCOMPARE(client->size(), window().zoom().scaled(QSize(551, 440)));
    QCOMPARE(line()->height(), window().zoom().scaled(ExplanationLine::Height));
    QCOMPARE(line()->width(), client->width());
    QPoint below = client->mapTo(&window(), QPoint(0, client->height()));
    QCOMPARE(line()->mapTo(&window(), QPoint(0, 0)), below);
    QCOMPARE(window().height(), line()->mapTo(&window(), QPoint(0, line()->height())).y());
    // The longest explanation of the demo's compilation is cut to the line's height.
    QVERIFY(pressUntil(300, "expand WHILE_STMT by 45"));
    QVERIFY(line()->shownText().endsWith(QChar(0x2026)));  // an ellipsis
    QVERIFY(line()->fits());
}

void ExplanationLineTest::leadsToTheHelpPageOfItsConcept() {
    clickButton(window(), Button::Scan);
    QTest::mouseClick(line(), Qt::LeftButton);
    QTRY_COMPARE(helpFragment(), QString("compiler.html#concept-scanner"));
    window().findChild<HelpWindow*>("HelpWindow")->close();

    QVERIFY(pressUntil(300, "run {asgn}"));
    line()->setFocus();
    QTest::keyClick(line(), Qt::Key_Return);
    QTRY_COMPARE(helpFragment(), QString("compiler.html#action-asgn"));
    QVERIFY(
        window().findChild<HelpWindow*>("HelpWindow")->page()->toPlainText().contains("{asgn}"));

    window().sourceEditor()->setLatin1Text(ParenthesisedCondition);
    QVERIFY(pressUntil(200, "expand REL_EXPR by error"));
    QTest::mouseClick(line(), Qt::LeftButton);
    QTRY_COMPARE(helpFragment(), QString("compiler.html#concept-departures"));
}

// Its reason: the token begins the right-hand side, the production can be empty and the token
// follow, and at a marked cell that the table departs from the construction.
void ExplanationLineTest::grammarWindowSaysWhyTheCellHoldsItsProduction() {
    window().showGrammarWindow();
    auto* grammar = window().findChild<GrammarWindow*>("GrammarWindow");
    QVERIFY(grammar);
    auto reason = [grammar] { return grammar->cellReason()->text(); };
    QVERIFY(reason().startsWith("Cell used: none"));
    const std::vector<Explanation> parse = demoExplanations("parse");
    clickButton(window(), Button::Parse);
    QVERIFY(reason().startsWith("Cell used: none"));  // the start looks no cell up
    clickButton(window(), Button::Parse);
    QCOMPARE(reason(),
             QString::fromStdString("Cell used (" + parse[1].kind + "): " + parse[1].text));
    QVERIFY(reason().contains("its right-hand side begins with \"program\""));
    QVERIFY(pressUntil(200, "expand MORE_CONST_DECLS by 1"));
    QVERIFY(
        reason().contains("can derive nothing, and \"var\" can follow MORE_CONST_DECLS (it is in "
                          "FOLLOW(MORE_CONST_DECLS))"));
    clickButton(window(), Button::Parse);  // Epsilon comes off: no cell
    QVERIFY(reason().startsWith("Cell used: none"));
    step("stepBack");
    QVERIFY(reason().contains("FOLLOW(MORE_CONST_DECLS)"));

    window().sourceEditor()->setLatin1Text(ParenthesisedCondition);
    QVERIFY(pressUntil(200, "expand REL_EXPR by error"));
    QVERIFY(
        reason().contains("the cell of REL_EXPR and \"(\" is empty: here the table departs "
                          "from the LL(1) construction, which puts production 46"));
    grammar->close();
}

// Hovering a quad shows it whole and in words, with the Symbol Table's names.
void ExplanationLineTest::quadsTooltipSaysTheQuadInWords() {
    while (window().workspace().stepMode != StepMode::Idle ||
           window().workspace().quads.lineCount() == 0)
        clickButton(window(), Button::Compile);
    PaneList* quads = paneView(window(), 160);
    struct Hovered {
        int row;
        const char* words;
    };
    for (Hovered h : {Hovered{2, "2: >= 2 0 11\nquad 2: if i >= max goto 11"},
                      Hovered{4, "4: :=[] 3 2 7\nquad 4: t7 := a[i]"},
                      Hovered{5, "5: * 7 8 9\nquad 5: t9 := t7 * 2"}}) {
        quads->scrollToTop(h.row);
        QPoint at = quads->rowRect(h.row).center();
        QHelpEvent hover(QEvent::ToolTip, at, quads->viewport()->mapToGlobal(at));
        QApplication::sendEvent(quads->viewport(), &hover);
        QCOMPARE(QToolTip::text(), QString(h.words));
        QToolTip::hideText();
    }
}

// The window with the line, at 100%, for the README.
void ExplanationLineTest::pictured() {
    QVERIFY(pressUntil(300, "run {mathquad}"));
    window().grab().save(picturePath("window-explained.png"));
}

QTEST_MAIN(ExplanationLineTest)
#include "explanation_line_test.moc"
