// Help > Index opens the program's own help page, one window that leaves the main window
// usable and closes with it; Help > About opens the modal about box, laid out in dialog units.

#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QLabel>
#include <QTextBrowser>

#include "grammar_tables.h"
#include "gui_helpers.h"
#include "help_window.h"

// Triggers the Help menu's commands on a real main window and checks what each one opens. Every
// test runs on a fresh recorded window that init shows and cleanup destroys. The help window is
// modeless, so its tests look at it once the trigger has returned. The about box holds the trigger
// until it is closed, so its test first registers a callback that copies what the box shows into a
// local record and clicks OK, and compares the record afterwards.
class HelpAboutTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void helpIndexOpensOneWindowThatClosesWithTheMain();
    void theIndexLeadsToThePageOnHowItCompiles();
    void aboutBoxShowsVersionAndCredits();

private:
    // Actions are found by object name, so 106 looks for "menu106". An id without an action gives
    // null, and the callers trigger the result directly.
    QAction* command(int id) {
        return recorded_->window.findChild<QAction*>(QString("menu%1").arg(id));
    }
    std::unique_ptr<RecordedWindow> recorded_;
};

void HelpAboutTest::init() {
    recorded_ = std::make_unique<RecordedWindow>();
    recorded_->window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&recorded_->window));
}

void HelpAboutTest::cleanup() { recorded_.reset(); }

void HelpAboutTest::helpIndexOpensOneWindowThatClosesWithTheMain() {
    MainWindow& window = recorded_->window;
    command(106)->trigger();
    auto* help = window.findChild<HelpWindow*>("HelpWindow");
    QVERIFY(help);
    QVERIFY(help->isVisible());
    QVERIFY(help->isWindow());
    QVERIFY(!help->isModal());
    QCOMPARE(QApplication::activeModalWidget(), nullptr);
    QCOMPARE(help->windowTitle(), QString("Quillon Help"));
    QString page = help->page()->toPlainText();
    for (const char* section : {"The source language", "The buttons", "The panes", "Quads",
                                "The quad file", "Running a compiled program"})
        QVERIFY2(page.contains(section), section);
    help->close();
    // The same pointer becoming visible again, with a count of one, shows that closing merely hid
    // the window and that the command reuses it.
    command(106)->trigger();
    QCOMPARE(window.findChildren<HelpWindow*>("HelpWindow").size(), 1);
    QVERIFY(help->isVisible());
    window.close();
    QVERIFY(!help->isVisible());
}

// Each concept, and each action, has an anchor of its own that an explanation can link to.
void HelpAboutTest::theIndexLeadsToThePageOnHowItCompiles() {
    command(106)->trigger();
    auto* help = recorded_->window.findChild<HelpWindow*>("HelpWindow");
    QVERIFY(help);
    QVERIFY(help->page()->toHtml().contains("compiler.html"));
    // Loading the page through the browser also adds a step to its history, which the backward()
    // at the end relies on.
    help->page()->setSource(QUrl("qrc:/compiler.html#concept-first-follow"));
    QCOMPARE(help->page()->documentTitle(), QString("How Quillon compiles"));
    // The resource is read raw because toHtml() writes the markup anew from the parsed document,
    // and the anchors are compared as literal text.
    QFile page(":/compiler.html");
    QVERIFY(page.open(QIODevice::ReadOnly));
    QString html = QString::fromUtf8(page.readAll());
    QStringList anchors{"concept-scanner",       "concept-ll1",          "concept-first-follow",
                        "concept-ll1-condition", "concept-departures",   "concept-e-t-q",
                        "concept-actions",       "concept-backpatching", "concept-memory"};
    // A production is a string of words parted by spaces, and those in braces are actions:
    // "{push}" has 6 characters, so mid(1, 4) leaves "push" and the anchor is "action-push". An
    // action used in several productions is simply checked again.
    for (std::string_view side : Productions)
        for (const QString& word :
             QString::fromUtf8(side.data(), qsizetype(side.size())).split(' '))
            if (word.startsWith('{')) anchors << "action-" + word.mid(1, word.size() - 2);
    for (const QString& anchor : anchors)
        QVERIFY2(html.contains("<a name=\"" + anchor + "\">"), qPrintable(anchor));
    help->page()->backward();
    QCOMPARE(help->page()->documentTitle(), QString("Quillon Help"));
}

void HelpAboutTest::aboutBoxShowsVersionAndCredits() {
    struct Seen {
        QString name;
        QString caption;
        bool modal = false;
        QSize icon;
        QStringList texts;
        QString ok;
        bool okIsDefault = false;
        QStringList clipped;
        QSize size, expectedSize;
        QRect okRect, expectedOkRect;
    } seen;
    // Registered before the trigger, which returns only after the box has closed. The comparisons
    // stay outside the callback, since a failing QCOMPARE in it would leave just the callback and
    // not the test.
    whenModalOpens<QDialog>([&seen](QDialog& dialog) {
        QDialog* about = &dialog;
        seen.name = about->objectName();
        seen.caption = about->windowTitle();
        seen.modal = about->isModal();
        seen.icon = control<QLabel>(*about, "icon101")->pixmap().size();
        for (const char* name : {"text102", "text103", "text104"}) {
            auto* text = control<QLabel>(*about, name);
            seen.texts << text->text();
            // Wrapped at the label's present width, the text needs more height than the label has,
            // so part of it would be cut off.
            if (text->heightForWidth(text->width()) > text->height()) seen.clipped << name;
        }
        auto* ok = control<QPushButton>(*about, "button1");
        seen.ok = ok->text();
        seen.okIsDefault = ok->isDefault();
        // Dialog units: a quarter of the average letter width, an eighth of the font height.
        QFontMetrics metrics = about->fontMetrics();
        // Halves are rounded up: 52 letters 390 pixels wide give 390 / 26 = 15, then (15 + 1) / 2
        // = 8 for an average of 7.5.
        int across =
            (metrics.horizontalAdvance("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz") /
                 26 +
             1) /
            2;
        int down = metrics.height();
        // Adding half the divisor rounds to the nearest pixel: with letters 7 wide, x(69) is (483
        // + 2) / 4 = 121.
        auto x = [across](int units) { return (units * across + 2) / 4; };
        auto y = [down](int units) { return (units * down + 4) / 8; };
        seen.size = about->size();
        seen.expectedSize = {x(164), y(92)};
        seen.okRect = ok->geometry();
        seen.expectedOkRect = {x(69), y(72), x(30), y(12)};
        QTest::mouseClick(ok, Qt::LeftButton);
    });
    command(107)->trigger();
    QCOMPARE(seen.name, QString("QUILLONABOUTBOX"));
    QCOMPARE(seen.caption, QString("Quillon"));
    QVERIFY(seen.modal);
    QCOMPARE(seen.icon, QSize(32, 32));
    QCOMPARE(seen.texts.value(0), QString("Quillon Compiler Version 1.2"));
    // value() gives an empty string for a missing index, so a text that was never recorded fails
    // here instead of reading past the list.
    QVERIFY(!seen.texts.value(1).isEmpty() && !seen.texts.value(2).isEmpty());
    QCOMPARE(seen.clipped, QStringList());
    QCOMPARE(seen.ok, QString("OK"));
    QVERIFY(seen.okIsDefault);
    QCOMPARE(seen.size, seen.expectedSize);
    QCOMPARE(seen.okRect, seen.expectedOkRect);
    QCOMPARE(QApplication::activeModalWidget(), nullptr);
}

QTEST_MAIN(HelpAboutTest)
#include "help_about_test.moc"
