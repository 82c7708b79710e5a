#pragma once
// What the window tests share: finding a control by its id and reading what a view shows.

#include <sys/resource.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <QtTest>
#include <csignal>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "explanation.h"
#include "headless_boxes.h"
#include "main_window.h"
#include "pane.h"
#include "pane_list.h"
#include "press.h"
#include "session.h"
#include "sliced_work.h"
#include "source_editor.h"

template <typename T = QWidget>
T* control(const QWidget& parent, const QString& name) {
    T* found = parent.findChild<T*>(name);
    if (!found) qWarning("no control %s", qPrintable(name));
    return found;
}

// Where a test saves its picture of a window: docs/ when QUILLON_UPDATE_DOCS asks for the
// README's pictures to be renewed, else the build directory, so a test run leaves the sources
// alone.
inline QString picturePath(const char* name) {
    return QString(qEnvironmentVariableIsSet("QUILLON_UPDATE_DOCS") ? QUILLON_SOURCE_DIR "/docs/"
                                                                    : QUILLON_BINARY_DIR "/") +
           name;
}

// The explanations of examples/demo.qls press by press (the first at 0) in MODE, as the stored
// `quillonc trace MODE --each --explain` says them: what the window must say of the same presses.
inline std::vector<Explanation> demoExplanations(const char* mode) {
    std::ifstream golden(std::string(QUILLON_SOURCE_DIR "/tests/golden/demo_") + mode + ".explain");
    std::vector<Explanation> said;
    for (std::string line; std::getline(golden, line);) {
        if (!line.starts_with("## ")) continue;
        std::size_t dashes = line.find(" -- ");
        said.push_back({line.substr(3, dashes - 3), line.substr(dashes + 4)});
    }
    return said;
}

inline PaneList* paneView(const MainWindow& window, int id) {
    return control<PaneList>(window, QString("pane%1").arg(id));
}

inline QStringList rowsOf(const PaneList& view) {
    QStringList rows;
    for (int row = 0; row < view.rowCount(); ++row) rows << view.rowText(row);
    return rows;
}

inline QStringList paneLines(const Pane& pane) {
    QStringList lines;
    for (int i = 0; i < pane.lineCount(); ++i)
        lines << QString::fromLatin1(pane.lineAt(i)->c_str());
    return lines;
}

// A long press or run goes on in slices of the event loop; the test takes it up once it ends.
inline void waitForWork(const MainWindow& window) {
    QElapsedTimer waited;
    waited.start();
    while (window.slicedWork().isRunning() && waited.elapsed() < 60'000)
        QCoreApplication::processEvents();
    QVERIFY(!window.slicedWork().isRunning());
}

inline void clickButton(const MainWindow& window, int id) {
    QTest::mouseClick(control<QPushButton>(window, QString("button%1").arg(id)), Qt::LeftButton);
    waitForWork(window);
}

// ORDER BUTTONS: the step buttons' ids are 100, 200, 300 and 400.
inline void clickButton(const MainWindow& window, Button button) {
    clickButton(window, 100 * (static_cast<int>(button) + 1));
}

// Runs the answer on the next modal dialog of that type once it is open; the answer closes it.
template <typename Dialog>
void whenModalOpens(std::function<void(Dialog&)> answer) {
    auto* poll = new QTimer;
    QObject::connect(poll, &QTimer::timeout, [poll, answer] {
        auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget());
        if (!dialog || !dialog->isVisible()) return;
        poll->stop();
        poll->deleteLater();
        answer(*dialog);
    });
    poll->start(5);
}

// Names `path` in the next file dialog and lets it replace the file there; the text of a
// warning box that follows the save goes into *told, and the box is closed.
inline void whenSaveReplaces(const QString& path, QString* told = nullptr) {
    whenModalOpens<QFileDialog>([path](QFileDialog& dialog) {
        auto* name = dialog.findChild<QLineEdit*>("fileNameEdit");
        name->setText(path);
        QTest::keyClick(name, Qt::Key_Return);
    });
    whenModalOpens<QMessageBox>([told](QMessageBox& replace) {
        if (told)
            whenModalOpens<QMessageBox>([told](QMessageBox& box) {
                *told = box.text();
                box.button(QMessageBox::Ok)->click();
            });
        replace.button(QMessageBox::Yes)->click();
    });
}

// A window whose boxes are recorded and answered with their first button.
struct RecordedWindow {
    HeadlessBoxes boxes;
    MainWindow window{&boxes};
};

// The window showing a text beside a headless session on the same text, pressed alike, so that
// a test can compare what the window shows with what the core alone gives.
struct WindowBesideHeadless {
    explicit WindowBesideHeadless(const std::string& text) : headless(text) {
        recorded.window.sourceEditor()->setLatin1Text(text);
        recorded.window.show();
    }
    void press(Button button) {
        clickButton(recorded.window, button);
        ::press(headless.ws, button);
    }

    RecordedWindow recorded;
    Session headless;
};

// While it lives, a write past `bytes` of any one file fails with "File too large", as on a
// full disk: the limit of the process's file size, with the signal of that ignored.
class DiskFullAfter {
public:
    explicit DiskFullAfter(rlim_t bytes) : signal_(std::signal(SIGXFSZ, SIG_IGN)) {
        getrlimit(RLIMIT_FSIZE, &saved_);
        rlimit limit{bytes, saved_.rlim_max};
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~DiskFullAfter() {
        setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, signal_);
    }
    DiskFullAfter(const DiskFullAfter&) = delete;
    DiskFullAfter& operator=(const DiskFullAfter&) = delete;

private:
    rlimit saved_{};
    void (*signal_)(int);
};

// The names in a directory, hidden ones too: a temporary file left behind shows.
inline QStringList entriesOf(const QString& dir) {
    return QDir(dir).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}
