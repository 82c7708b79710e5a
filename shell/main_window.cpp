#include "main_window.h"

#include <QCloseEvent>
#include <QFileInfo>
#include <QLayout>
#include <QMenuBar>
#include <QTextBrowser>

#include "about_dialog.h"
#include "button_bar.h"
#include "error_marks.h"
#include "export_file.h"
#include "file_commands.h"
#include "file_dialogs.h"
#include "grammar_window.h"
#include "help_window.h"
#include "history.h"
#include "pane_list.h"
#include "press.h"
#include "quad_file.h"
#include "run_controls.h"
#include "run_page.h"
#include "run_window.h"
#include "scanner_window.h"
#include "source_editor.h"
#include "tree_window.h"
#include "work_area.h"

namespace {

struct MenuCommand {
    const char* menu;
    const char* item;  // nullptr: a separator
    int id;
    void (MainWindow::*slot)();
};

// QUILLONMENU: no mnemonics, no shortcuts.
constexpr MenuCommand MenuCommands[] = {
    {"File", "New", 101, &MainWindow::newFile},
    {"File", "Open...", 102, &MainWindow::open},
    {"File", "Save", 103, &MainWindow::save},
    {"File", "Save As...", 104, &MainWindow::saveAs},
    {"File", nullptr, 0, nullptr},
    {"File", "Export Run as Web Page...", 112, &MainWindow::exportRunPage},
    {"File", "Export Trace as Text...", 113, &MainWindow::exportTraceText},
    {"File", nullptr, 0, nullptr},
    {"File", "Exit", 105, &MainWindow::exitProgram},
    {"View", "Grammar", 109, &MainWindow::showGrammarWindow},
    {"View", "Scanner", 110, &MainWindow::showScannerWindow},
    {"View", "Tree", 111, &MainWindow::showTree},
    {"Run", "Run Window...", 108, &MainWindow::showRunWindow},
    {"Help", "Index", 106, &MainWindow::showHelpIndex},
    {"Help", nullptr, 0, nullptr},
    {"Help", "About...", 107, &MainWindow::showAbout},
};

}  // namespace

MainWindow::MainWindow(MessageBoxes* boxes)
    : QMainWindow(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                               Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                               Qt::WindowCloseButtonHint),
      ownBoxes_(this,
                [this] {
                    refreshViews();
                    if (marks_) marks_->whileBoxOpen(*workspace_);
                }),
      client_(new QWidget(this)) {
    Q_INIT_RESOURCE(quillon);
    setObjectName("ClientWindow");
    setWindowTitle(QString::fromStdString(fileCaption(UntitledFileName)));
    setWindowIcon(QIcon(":/quillon.png"));
    createMenus();
    client_->setObjectName("ClientArea");
    client_->setFixedSize(ClientWidth, ClientHeight);
    client_->installEventFilter(this);
    setCentralWidget(client_);
    layout()->setSizeConstraint(QLayout::SetFixedSize);  // no resizing, so no maximising

    buttonBar_ = new ButtonBar(client_);
    workArea_ = new WorkArea(client_);
    boxes_ = std::make_unique<NotingBoxes>(boxes ? *boxes : ownBoxes_);
    workspace_ = std::make_unique<Workspace>(*workArea_->sourceEditor(), *boxes_);
    history_ = std::make_unique<History>(*workspace_);
    recording_ = std::make_unique<PressRecording>(*workspace_, *boxes_, *history_);
    buttonBar_->bind(*workspace_);
    workArea_->bind(*workspace_);
    // Above the button bar, so that the bar and the work area keep their places in the client.
    runControls_ = new RunControls(*workspace_, *history_, *sourceEditor(), [this] {
        refreshViews();
        markLatestPress();
        if (tree_) tree_->followHistory();
    }, this);
    addToolBar(Qt::TopToolBarArea, runControls_);
    runControls_->fitCounter(ClientWidth);
    createStepMenu();
    connect(buttonBar_, &ButtonBar::clicked, this, &MainWindow::pressButton);
    marks_ = new ErrorMarks(sourceEditor());
    ownBoxes_.standBeside(workArea_->findChild<QWidget*>("pane150"));
    fileHost_ = std::make_unique<QtFileHost>(this, *sourceEditor());
    files_ = std::make_unique<FileCommands>(*workspace_, *fileHost_);
    runWindow_ = new RunWindow(*workspace_, *sourceEditor(), *findChild<PaneList*>("pane160"),
                               [this] { refreshViews(); }, this);
    tree_ = new TreeWindow(*workspace_, *history_, *sourceEditor(), this);
    connect(sourceEditor(), &SourceEditor::edited, this, [this] {
        files_->markUnsaved();
        runWindow_->stop();
        endHistory();
    });
    connect(runControls_, &RunControls::changingWorkspace, runWindow_, &RunWindow::stop);
    connect(sourceEditor(), &SourceEditor::replaced, this, &MainWindow::endHistory);
    layoutChildren(ClientWidth, ClientHeight);
    move(30, 1);
}

// The panes go while the Workspace they show still exists.
MainWindow::~MainWindow() {
    delete tree_;  // it leaves the workspace's press observers while the workspace is there
    delete client_;
}

SourceEditor* MainWindow::sourceEditor() const { return workArea_->sourceEditor(); }

void MainWindow::createMenus() {
    QMenuBar* bar = menuBar();
    bar->setObjectName("QUILLONMENU");
    QMenu* menu = nullptr;
    for (const MenuCommand& command : MenuCommands) {
        if (!menu || menu->title() != command.menu) menu = bar->addMenu(command.menu);
        if (!command.item) {
            menu->addSeparator();
            continue;
        }
        QAction* action = menu->addAction(command.item);
        action->setObjectName(QString("menu%1").arg(command.id));
        connect(action, &QAction::triggered, this, command.slot);
    }
}

// The run strip's commands, before the Run menu (which runs the compiled program); unlike the
// File and Help items, these have shortcuts.
void MainWindow::createStepMenu() {
    auto* step = new QMenu("Step", this);
    step->setObjectName("stepMenu");
    const QList<QAction*> actions = runControls_->menuActions();
    for (int i = 0; i < actions.size(); ++i) {
        if (i > 0 && i % 3 == 0) step->addSeparator();  // moving, running, breakpoints
        step->addAction(actions[i]);
    }
    QAction* before = nullptr;
    for (QAction* menu : menuBar()->actions())
        if (menu->text() == "Run") before = menu;
    menuBar()->insertMenu(before, step);
}

// Back and Forward take the error marks to where the latest press in effect leaves them.
void MainWindow::markLatestPress() {
    if (history_->done() == 0) marks_->clear();
    else marks_->afterPress(*workspace_, history_->records()[history_->done() - 1].outcome);
}

void MainWindow::endHistory() {
    runControls_->pause();
    history_->clear();
    recording_->restart();
    runControls_->refresh();
}

void MainWindow::layoutChildren(int width, int height) {
    buttonBar_->setGeometry(0, 0, width, 50);
    // The area's side borders fall just outside the client area; its top one divides it
    // from the button bar.
    workArea_->setGeometry(-1, 50, width + 2, height - 50);
    buttonBar_->update();
    workArea_->update();
}

void MainWindow::refreshViews() {
    // The status line names the quad file as NAME.QAD; its tooltip says where it went.
    if (!workspace_->status.text().starts_with(QuadFileStatusPrefix))
        buttonBar_->setStatusToolTip({});
    buttonBar_->refresh();
    workArea_->refresh();
    if (runControls_) runControls_->refresh();
    followDiagrams();
}

void MainWindow::followDiagrams() {
    if (grammar_) grammar_->follow(*workspace_, *history_);
    if (scanner_) scanner_->follow(*workspace_);
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == client_ && event->type() == QEvent::Resize)
        layoutChildren(client_->width(), client_->height());
    return QMainWindow::eventFilter(watched, event);
}

void MainWindow::pressButton(Button button) {
    runControls_->pause();
    runWindow_->stop();
    Outcome outcome = press(*workspace_, button);
    if (outcome == Outcome::Written) {
        QString path = QString::fromLocal8Bit(quadFileName(workspace_->currentFileName).path);
        buttonBar_->setStatusToolTip(QFileInfo(path).absoluteFilePath());
    }
    refreshViews();
    marks_->afterPress(*workspace_, outcome);
}

void MainWindow::newFile() {
    runWindow_->stop();
    if (files_->newFile()) recording_->restart();
    refreshViews();
}

void MainWindow::open() {
    runWindow_->stop();
    if (files_->openFile()) recording_->restart();
    refreshViews();
}

void MainWindow::openSourceFile(const std::string& path) {
    runWindow_->stop();
    if (files_->openPath(path)) recording_->restart();
    refreshViews();
}

void MainWindow::exportRunPage() {
    exportRun("Export Run as Web Page", "Web pages (*.html *.htm)", "html",
              [this](std::ostream& out) { writeRunPage(out, recording_->run()); });
}

void MainWindow::exportTraceText() {
    exportRun("Export Trace as Text", "Text files (*.txt)", "txt",
              [this](std::ostream& out) { writeRunText(out, recording_->run()); });
}

void MainWindow::exportRun(const char* caption, const char* filter, const char* suffix,
                           const std::function<void(std::ostream&)>& write) {
    std::optional<std::string> path =
        askExportName(this, caption, filter, suffix, workspace_->currentFileName);
    if (!path) return;
    std::string reason = writeExportFile(*path, write);
    if (!reason.empty())
        workspace_->boxes.showBox("The file " + *path + " could not be written: " + reason + ".",
                                  BoxTitle, BoxIcon::Exclamation, BoxButtons::Ok);
}

void MainWindow::save() { files_->saveFile(); }
void MainWindow::saveAs() { files_->saveFileAs(); }
void MainWindow::exitProgram() { files_->exitProgram(); }

// Every way of closing asks about an unsaved text, as Exit does.
void MainWindow::closeEvent(QCloseEvent* event) {
    if (!files_->confirmClose()) {
        event->ignore();
        return;
    }
    if (help_) help_->close();
    if (grammar_) grammar_->close();
    if (scanner_) scanner_->close();
    runWindow_->close();
    tree_->close();
    event->accept();
}

void MainWindow::showTree() { tree_->showBeside(); }

void MainWindow::showRunWindow() {
    runWindow_->show();
    runWindow_->raise();
    runWindow_->activateWindow();
}

// The windows beside this one are made once and raised on every later command.
template <typename View>
void showBeside(QPointer<View>& view, MainWindow* owner) {
    if (!view) view = new View(owner);
    view->show();
    view->raise();
    view->activateWindow();
}

void MainWindow::showGrammarWindow() {
    showBeside(grammar_, this);
    followDiagrams();
}

void MainWindow::showScannerWindow() {
    showBeside(scanner_, this);
    followDiagrams();
}

void MainWindow::showHelpIndex() {
    if (!help_) help_ = createHelpWindow(this);
    help_->home();
    help_->show();
    help_->raise();
    help_->activateWindow();
}

void MainWindow::showAbout() {
    AboutDialog about(this);
    about.exec();
}
