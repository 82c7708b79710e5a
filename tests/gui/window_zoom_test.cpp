// The zoom from outside: the View commands and their keys, menus, boxes and tool windows
// that follow it and stay on the screen, Fit to Screen, the zoom and place kept between sessions,
// and a sharp window on a screen of twice the density. The layout at 100% and 200% is
// window_layout_test's.

#include <QDialog>
#include <QLayout>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QScreen>
#include <QSettings>
#include <QTemporaryDir>
#include <QTextBrowser>

#include "gui_helpers.h"
#include "help_window.h"
#include "source_editor.h"

class WindowZoomTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void keysStepTheZoomWithinItsRange();
    void menusBoxesAndToolWindowsFollow();
    void fitToScreenFillsTheScreen();
    void toolWindowsStayOnTheScreen();
    void minimisedAndClosedWindowsStaySo();
    void zoomAndPlaceAreKeptBetweenSessions();
    void grabOnADenseScreenIsSharp();

private:
    QTemporaryDir settings_;
    std::unique_ptr<MainWindow> window_;  // its own boxes: they are real Qt boxes here
};

// The user's real settings stay untouched: every session of this test keeps its own.
void WindowZoomTest::initTestCase() {
    QVERIFY(settings_.isValid());
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settings_.path());
    QCoreApplication::setOrganizationName("QuillonZoomTest");
}

void WindowZoomTest::init() {
    window_ = std::make_unique<MainWindow>();
    window_->show();
    QVERIFY(QTest::qWaitForWindowActive(window_.get()));
}

void WindowZoomTest::cleanup() { window_.reset(); }

void WindowZoomTest::keysStepTheZoomWithinItsRange() {
    QPlainTextEdit* editor = window_->sourceEditor()->editor();
    const double up[] = {1.25, 1.5, 1.75, 2.0, 2.5, 3.0, 3.0};
    for (double expected : up) {
        QTest::keyClick(editor, Qt::Key_Plus, Qt::ControlModifier);
        QCOMPARE(window_->zoom().factor(), expected);
        QCOMPARE(window_->clientArea()->size(),
                 QSize(qRound(551 * expected), qRound(440 * expected)));
    }
    QTest::keyClick(editor, Qt::Key_Minus, Qt::ControlModifier);
    QCOMPARE(window_->zoom().factor(), 2.5);
    QTest::keyClick(editor, Qt::Key_Equal, Qt::ControlModifier);  // "+" without Shift
    QCOMPARE(window_->zoom().factor(), 3.0);
    QTest::keyClick(editor, Qt::Key_0, Qt::ControlModifier);
    QCOMPARE(window_->zoom().factor(), 1.0);
    QTest::keyClick(editor, Qt::Key_Minus, Qt::ControlModifier);
    QCOMPARE(window_->zoom().factor(), 1.0);
    QCOMPARE(window_->clientArea()->size(), QSize(551, 440));
    QVERIFY(editor->toPlainText().isEmpty());
}

void WindowZoomTest::menusBoxesAndToolWindowsFollow() {
    const qreal actual = QApplication::font().pointSizeF();
    window_->zoom().setFactor(2.0);
    for (QAction* title : window_->menuBar()->actions()) {
        QMenu* menu = title->menu();
        QCOMPARE(menu->font().pointSizeF(), 2 * actual);
        QFontMetrics metrics(menu->font());
        QString shown = QString(title->text()).remove('&');
        QVERIFY(window_->menuBar()->actionGeometry(title).width() >=
                metrics.horizontalAdvance(shown));
        for (QAction* item : menu->actions()) {
            if (item->isSeparator()) continue;
            QString text = QString(item->text()).remove('&');
            QVERIFY2(menu->sizeHint().width() >=
                         metrics.horizontalAdvance(text + item->shortcut().toString()),
                     qPrintable(text));
        }
    }

    qreal boxFont = 0;
    whenModalOpens<QMessageBox>([&](QMessageBox& box) {
        boxFont = box.font().pointSizeF();
        box.button(QMessageBox::Cancel)->click();
    });
    QTest::keyClicks(window_->sourceEditor()->editor(), "x");
    window_->exitProgram();  // "File modified.  Save?", cancelled
    QCOMPARE(boxFont, 2 * actual);

    // About is laid out in units of its font, so it grows with it (fonts grow not quite evenly).
    QSize about[2];
    for (int i : {0, 1}) {
        whenModalOpens<QDialog>([&about, i](QDialog& box) {
            about[i] = box.size();
            box.accept();
        });
        window_->showAbout();
        window_->zoom().setFactor(i == 0 ? 1.0 : 2.0);
    }
    QVERIFY(about[0].width() > 1.8 * about[1].width() &&
            about[0].height() > 1.8 * about[1].height());

    window_->showHelpIndex();
    auto* help = window_->findChild<HelpWindow*>("HelpWindow");
    auto* run = window_->findChild<QWidget*>("RunWindow");
    QSize runAtActualSize = run->size() / 2;
    for (QWidget* tool : {static_cast<QWidget*>(help), run}) {
        QCOMPARE(tool->font().pointSizeF(), 2 * actual);
        QVERIFY(tool->isWindow());
    }
    QSize frame = help->frameGeometry().size() - help->size();
    QCOMPARE(help->size(),
             QSize(1280, 1120).boundedTo(help->screen()->availableSize() - frame));  // 1080 high
    window_->zoom().setFactor(1.0);
    QCOMPARE(help->font().pointSizeF(), actual);
    QCOMPARE(help->size(), QSize(640, 560));
    QCOMPARE(run->size(), runAtActualSize);
    window_->sourceEditor()->setLatin1Text("");  // nothing to ask about on close
}

void WindowZoomTest::fitToScreenFillsTheScreen() {
    QRect room = window_->screen()->availableGeometry();
    window_->findChild<QAction*>("menuFitToScreen")->trigger();
    double fitted = window_->zoom().factor();
    QVERIFY(fitted >= 1.0);
    QVERIFY(room.contains(window_->frameGeometry()));
    // A step more would not fit: the client area and the lines below it grow past the room.
    window_->zoom().setFactor(fitted + 0.05);
    window_->layout()->activate();
    QVERIFY(!room.contains(QRect(room.topLeft(), window_->frameGeometry().size())));
}

// Opened before the zoom and after it, at the top left and beside the main window: every tool
// window stands whole on the screen.
void WindowZoomTest::toolWindowsStayOnTheScreen() {
    QRect room = window_->screen()->availableGeometry();
    QCOMPARE(room.size(), QSize(1920, 1080));
    const char* menus[] = {"menu106", "menu108", "menu109", "menu110", "menu111"};
    const char* names[] = {"HelpWindow", "RunWindow", "GrammarWindow", "ScannerWindow",
                           "TreeWindow"};
    for (double zoom : {2.0, 3.0}) {
        for (const char* menu : menus) {
            if (zoom == 3.0) window_->zoom().setFactor(1.0);  // opened first, then zoomed
            window_->findChild<QAction*>(menu)->trigger();
            window_->zoom().setFactor(zoom);
        }
        for (const char* name : names) {
            auto* tool = window_->findChild<QWidget*>(name);
            QVERIFY2(tool && QTest::qWaitForWindowExposed(tool), name);
            QVERIFY2(room.contains(tool->frameGeometry()),
                     qPrintable(QString("%1 at %2%").arg(name).arg(zoom * 100)));
            QCOMPARE(tool->font().pointSizeF(), zoom * QApplication::font().pointSizeF());
            tool->close();
        }
    }
    window_->zoom().setFactor(1.0);
}

// A zoom change resizes the windows it can, but brings back none of those put away.
void WindowZoomTest::minimisedAndClosedWindowsStaySo() {
    window_->findChild<QAction*>("menu109")->trigger();
    window_->findChild<QAction*>("menu110")->trigger();
    auto* grammar = window_->findChild<QWidget*>("GrammarWindow");
    auto* scanner = window_->findChild<QWidget*>("ScannerWindow");
    QVERIFY(QTest::qWaitForWindowExposed(grammar) && QTest::qWaitForWindowExposed(scanner));
    QSize grammarAtActualSize = grammar->size();
    grammar->showMinimized();
    QTRY_VERIFY(grammar->isMinimized());
    scanner->close();
    window_->zoom().setFactor(1.5);
    QCoreApplication::processEvents();
    QVERIFY(grammar->isMinimized() && grammar->isVisible());
    QVERIFY(!scanner->isVisible());
    QCOMPARE(grammar->size(), grammarAtActualSize);  // until it is restored
    grammar->showNormal();
    QSize frame = grammar->frameGeometry().size() - grammar->size();
    QTRY_COMPARE(grammar->size(),
                 (grammarAtActualSize * 1.5).boundedTo(grammar->screen()->availableSize() - frame));
    window_->zoom().setFactor(1.0);
}

void WindowZoomTest::zoomAndPlaceAreKeptBetweenSessions() {
    QVERIFY(QSettings().fileName().startsWith(settings_.path()));
    window_->keepSettings();
    window_->zoom().setFactor(1.5);
    window_->move(60, 40);
    window_->close();
    window_ = std::make_unique<MainWindow>();
    QCOMPARE(window_->zoom().factor(), 1.0);  // a window that keeps nothing reads nothing
    window_->keepSettings();
    QCOMPARE(window_->zoom().factor(), 1.5);
    QCOMPARE(window_->pos(), QPoint(60, 40));
    window_->zoom().setFactor(1.0);
}

// With QT_SCALE_FACTOR=2 (its own ctest entry) every logical pixel is two device pixels,
// drawn at that density rather than enlarged: a 1-pixel frame line is two crisp device pixels
// and the letters have detail finer than a logical pixel.
void WindowZoomTest::grabOnADenseScreenIsSharp() {
    if (window_->devicePixelRatioF() != 2.0) QSKIP("runs with QT_SCALE_FACTOR=2");
    window_->sourceEditor()->setLatin1Text("program sharp;");
    control(*window_, "button100")->setFocus();  // the focus ring away from the panes
    QCoreApplication::processEvents();
    QPixmap grab = window_->grab();
    QCOMPARE(grab.devicePixelRatio(), 2.0);
    QCOMPARE(grab.size(), window_->size() * 2);
    QImage image = grab.toImage();

    QWidget* stack = control(*window_, "pane150");
    QPoint border =
        stack->mapTo(window_.get(), QPoint(stack->width() - 1, stack->height() / 2)) * 2;
    auto grey = [&](int x) { return qGray(image.pixel(x, border.y())); };
    QVERIFY(grey(border.x()) < 80 && grey(border.x() + 1) < 80);        // the line, both halves
    QVERIFY(grey(border.x() - 1) > 200 && grey(border.x() + 2) > 180);  // nothing smeared

    QWidget* text = window_->sourceEditor()->editor()->viewport();
    QRect letters(text->mapTo(window_.get(), QPoint(0, 0)) * 2, QSize(160, 30));
    int finer = 0;  // 2x2 device blocks that are not one colour
    for (int y = letters.top(); y < letters.bottom(); y += 2)
        for (int x = letters.left(); x < letters.right(); x += 2)
            if (image.pixel(x, y) != image.pixel(x + 1, y) ||
                image.pixel(x, y) != image.pixel(x, y + 1))
                ++finer;
    QVERIFY(finer > 50);
}

QTEST_MAIN(WindowZoomTest)
#include "window_zoom_test.moc"
