#include "main_window.h"

#include <QCloseEvent>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLayout>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>
#include <cmath>
#include <functional>

#include "about_dialog.h"
#include "below_work_area.h"
#include "button_bar.h"
#include "error_marks.h"
#include "explanation_line.h"
#include "export_file.h"
#include "file_commands.h"
#include "file_dialogs.h"
#include "focus_ring.h"
#include "grammar_window.h"
#include "help_anchor.h"
#include "help_window.h"
#include "message_view.h"
#include "pane_list.h"
#include "press.h"
#include "quad_file.h"
#include "run_controls.h"
#include "run_page.h"
#include "run_text.h"
#include "run_window.h"
#include "scanner_window.h"
#include "sliced_work.h"
#include "source_editor.h"
#include "source_file.h"
#include "tab_order.h"
#include "tool_window.h"
#include "tree_window.h"
#include "window_settings.h"
#include "work_area.h"

namespace {

struct MenuCommand {
    const char* menu;
    const char* item;  // nullptr: a separator
    int id;
    const char* shortcut;
    void (MainWindow::*slot)();
};

// QUILLONMENU. The mnemonics need Alt, so typing in the editor never reaches them.
constexpr MenuCommand MenuCommands[] = {
    {"&File", "&New", 101, "Ctrl+N", &MainWindow::newFile},
    {"&File", "&Open...", 102, "Ctrl+O", &MainWindow::open},
    {"&File", "&Save", 103, "Ctrl+S", &MainWindow::save},
    {"&File", "Save &As...", 104, "Ctrl+Shift+S", &MainWindow::saveAs},
    {"&File", nullptr, 0, nullptr, nullptr},
    {"&File", "Export Run as &Web Page...", 112, "", &MainWindow::exportRunPage},
    {"&File", "Export Trace as &Text...", 113, "", &MainWindow::exportTraceText},
    {"&File", nullptr, 0, nullptr, nullptr},
    {"&File", "E&xit", 105, "Ctrl+Q", &MainWindow::exitProgram},
    {"&View", "&Grammar", 109, "", &MainWindow::showGrammarWindow},
    {"&View", "S&canner", 110, "", &MainWindow::showScannerWindow},
    {"&View", "&Tree", 111, "", &MainWindow::showTree},
    {"&Run", "&Run Window...", 108, "Ctrl+R", &MainWindow::showRunWindow},
    {"&Help", "&Index", 106, "F1", &MainWindow::showHelpIndex},
    {"&Help", nullptr, 0, nullptr, nullptr},
    {"&Help", "&About...", 107, "", &MainWindow::showAbout},
};

// The four buttons' keys, in the order of the buttons (the function keys are the run strip's).
constexpr const char* StepKeys[] = {"Ctrl+1", "Ctrl+2", "Ctrl+3", "Ctrl+4"};

QString withKey(const QString& text, const QKeySequence& key) {
    return QString("%1 (%2)").arg(text, key.toString(QKeySequence::NativeText));
}

}  // namespace

MainWindow::MainWindow(MessageBoxes* boxes)
    : QMainWindow(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                               Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                               Qt::WindowCloseButtonHint),
      zoom_(this),
      ownBoxes_(this,
                [this] {
                    refresh();
                    if (marks_) marks_->whileBoxOpen(*workspace_);
                }),
      client_(new QWidget(this)),
      work_(new SlicedWork(this)) {
    Q_INIT_RESOURCE(quillon);
    setObjectName("ClientWindow");
    setWindowIcon(QIcon(":/quillon.png"));
    client_->setObjectName("ClientArea");
    client_->setFixedSize(ClientWidth, ClientHeight);
    client_->installEventFilter(this);
    // The client area, and the lines below it that show only when asked for.
    auto* central = new QWidget(this);
    auto* column = new QVBoxLayout(central);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(client_);
    below_ = new BelowWorkArea(central, zoom_, ClientWidth);
    column->addWidget(below_);
    setCentralWidget(central);
    layout()->setSizeConstraint(QLayout::SetFixedSize);  // no resizing, so no maximising

    buttonBar_ = new ButtonBar(client_, zoom_);
    workArea_ = new WorkArea(client_, zoom_, breakpoints_);
    createMenus();
    connect(&zoom_, &Zoom::changed, this, &MainWindow::applyZoom);
    new FocusRing(client_, zoom_);
    watched_ =
        std::make_unique<WatchedBoxes>(boxes ? *boxes : ownBoxes_, [this](const ShownBox& box) {
            if (messages_) messages_->boxShown(box);
        });
    boxes_ = std::make_unique<NotingBoxes>(*watched_);
    workspace_ = std::make_unique<Workspace>(*workArea_->sourceEditor(), *boxes_);
    recording_ = std::make_unique<RunRecording>(
        *workspace_, *boxes_,
        RecordingOptions{.followsTree = true, .keepsRun = true, .budget = WindowHistoryBytes},
        fileNameOf(workspace_->currentFileName));
    buttonBar_->bind(*workspace_);
    workArea_->bind(*workspace_);
    // Above the button bar, so that the bar and the work area keep their places in the client.
    runControls_ = new RunControls(
        *workspace_, *recording_, breakpoints_, *sourceEditor(), *work_,
        [this] {
            refresh();
            markLatestPress();
        },
        this);
    addToolBar(Qt::TopToolBarArea, runControls_);
    runControls_->fitCounter(ClientWidth);
    runIconsAtActualSize_ = runControls_->iconSize();
    createStepMenu();
    connect(buttonBar_, &ButtonBar::clicked, this, &MainWindow::pressButton);
    marks_ = new ErrorMarks(sourceEditor());
    createMessages();
    ownBoxes_.standBeside(workArea_->findChild<QWidget*>("pane150"));
    fileHost_ = std::make_unique<QtFileHost>(this, *sourceEditor());
    files_ = std::make_unique<FileCommands>(*workspace_, *fileHost_);
    runWindow_ = new RunWindow(
        *workspace_, *sourceEditor(), *findChild<PaneList*>("pane160"), *work_,
        [this] { refresh(); }, this);
    makeToolWindow(runWindow_, zoom_);
    tree_ = new TreeWindow(*recording_, *sourceEditor(), this);
    makeToolWindow(tree_, zoom_);
    connect(sourceEditor(), &SourceEditor::edited, this, [this] {
        runControls_->pause();  // no step of a run may read the edited text
        files_->markUnsaved();
        runWindow_->stop();
        endHistory();
    });
    connect(runControls_, &RunControls::changingWorkspace, runWindow_, &RunWindow::stop);
    // A text put in from outside the File commands (a test, a benchmark) is a new text too.
    connect(sourceEditor(), &SourceEditor::replaced, this, [this] {
        if (!replacingText_) startNewText();
    });
    layoutChildren(ClientWidth, ClientHeight);
    layout()->activate();  // the controls in their places, for the order of their tabs
    centralWidget()->layout()->activate();
    orderTabsByLayout(this);
    move(30, 1);
}

// The panes go while the Workspace they show still exists.
MainWindow::~MainWindow() {
    work_->stop();  // its press still tells the history, which goes before the children
    delete tree_;   // it shows the tree that recording_ keeps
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
        action->setShortcut(QKeySequence(command.shortcut));
        connect(action, &QAction::triggered, this, command.slot);
    }
    createViewMenu(menuTitled("&View"));
}

QMenu* MainWindow::menuTitled(const QString& title) const {
    for (QAction* action : menuBar()->actions())
        if (action->menu() && action->menu()->title() == title) return action->menu();
    return nullptr;
}

// The zoom below the views of the View menu.
void MainWindow::createViewMenu(QMenu* menu) {
    struct ViewCommand {
        const char* name;
        const char* item;
        QList<QKeySequence> keys;  // "+" needs Shift on many keyboards, so Ctrl+= as well
        std::function<void()> run;
    };
    // clang-format off
    const ViewCommand commands[] = {
        {"ZoomIn", "Zoom &In", {QKeySequence::ZoomIn, QKeySequence("Ctrl+=")}, [this] { zoom_.zoomIn(); }},
        {"ZoomOut", "Zoom &Out", {QKeySequence::ZoomOut}, [this] { zoom_.zoomOut(); }},
        {"ActualSize", "&Actual Size", {QKeySequence("Ctrl+0")}, [this] { zoom_.setFactor(1.0); }},
        {"FitToScreen", "&Fit to Screen", {}, [this] { fitToScreen(); }},
    };
    // clang-format on
    QAction* messages = menu->addAction("&Messages");
    messages->setObjectName("menuMessages");
    messages->setCheckable(true);
    messages->setShortcut(QKeySequence("Ctrl+M"));
    connect(messages, &QAction::toggled, this, &MainWindow::showMessages);
    menu->addSeparator();
    for (const ViewCommand& command : commands) {
        QAction* action = menu->addAction(command.item);
        action->setObjectName(QString("menu") + command.name);
        action->setShortcuts(command.keys);
        connect(action, &QAction::triggered, this, command.run);
    }
}

// Before the Run menu (which runs the compiled program): the four buttons, each item and its
// key a press of the button, so a key and a click are one and the same press; then the run
// strip's commands.
void MainWindow::createStepMenu() {
    auto* step = new QMenu("&Step", this);
    step->setObjectName("stepMenu");
    const std::vector<QPushButton*>& buttons = buttonBar_->buttons();
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        QPushButton* button = buttons[i];
        QKeySequence key(StepKeys[i]);
        QAction* action = step->addAction("&" + button->text());
        action->setObjectName("menu" + button->objectName());
        action->setShortcut(key);
        button->setToolTip(withKey(button->text(), key));
        connect(action, &QAction::triggered, button, &QPushButton::click);
    }
    const QList<QAction*> actions = runControls_->menuActions();
    for (int i = 0; i < actions.size(); ++i) {
        if (i % 3 == 0) step->addSeparator();  // moving, running, breakpoints
        step->addAction(actions[i]);
    }
    menuBar()->insertMenu(menuTitled("&Run")->menuAction(), step);
}

// Below the panes the line on the press in effect, always shown, then the message list.
void MainWindow::createMessages() {
    explanation_ = new ExplanationLine(zoom_, ClientWidth, below_);
    below_->add(explanation_);
    below_->setShown(explanation_, true);
    connect(explanation_, &ExplanationLine::helpAsked, this, &MainWindow::showHelpOn);
    messages_ = std::make_unique<MessageList>(*workspace_, *recording_);
    messageView_ =
        new MessageView(*messages_, *sourceEditor(), *marks_, zoom_, ClientWidth, below_);
    below_->add(messageView_);
    connect(messageView_, &MessageView::goBefore, this, &MainWindow::goBefore);
    new FocusRing(below_, zoom_);
}

void MainWindow::showMessages(bool shown) {
    below_->setShown(messageView_, shown);
    centralWidget()->layout()->activate();  // the list's place, for the order of its controls
    orderTabsByLayout(this);
}

void MainWindow::goBefore(std::size_t index) {
    runControls_->pause();
    runWindow_->stop();
    const History& history = recording_->history();
    while (history.done() > index && recording_->back()) continue;
    while (history.done() < index && recording_->forward()) continue;
    refresh();
    markLatestPress();
}

// Back and Forward take the error marks to where the latest press in effect leaves them.
void MainWindow::markLatestPress() {
    const History& history = recording_->history();
    if (history.done() == 0)
        marks_->clear();
    else
        marks_->afterPress(*workspace_, history.records()[history.done() - 1].outcome);
}

void MainWindow::endHistory() {
    runControls_->pause();
    recording_->restart(fileNameOf(workspace_->currentFileName));
    messages_->historyEnded();
    runControls_->refresh();
    showExplanation();
}

void MainWindow::layoutChildren(int width, int height) {
    int bar = zoom_.scaled(50);
    int border = zoom_.scaled(1);
    buttonBar_->setGeometry(0, 0, width, bar);
    // The area's side borders fall just outside the client area; its top one divides it
    // from the button bar.
    workArea_->setGeometry(-border, bar, width + 2 * border, height - bar);
    buttonBar_->update();
    workArea_->update();
}

void MainWindow::refresh() {
    // The status line names the quad file as NAME.QAD; its tooltip says where it went.
    if (!workspace_->status.text().starts_with(QuadFileStatusPrefix))
        buttonBar_->setStatusToolTip({});
    buttonBar_->refresh();
    workArea_->refresh();
    if (runControls_) runControls_->refresh();
    if (tree_) tree_->refresh();
    if (messageView_) messageView_->refresh();
    showExplanation();
    refreshDiagrams();
}

void MainWindow::showExplanation() {
    // During a press (a box it shows) the press in effect is still the one before it.
    if (!explanation_ || recording_->pressing()) return;
    explanation_->showExplanation(
        recording_->explanationInEffect(),
        QString::fromStdString(helpAnchorInEffect(recording_->history(), *workspace_)));
}

void MainWindow::refreshDiagrams() {
    if (grammar_) grammar_->refresh(*workspace_, recording_->history());
    if (scanner_) scanner_->refresh(*workspace_);
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == client_ && event->type() == QEvent::Resize)
        layoutChildren(client_->width(), client_->height());
    return QMainWindow::eventFilter(watched, event);
}

void MainWindow::pressButton(Button button) {
    runControls_->pause();
    runWindow_->stop();
    std::shared_ptr<PressRun> run = PressRun::ofButton(*workspace_, button);
    work_->start({[run](long steps) { return run->advance(steps); }, [run] { run->stop(); },
                  [this, run] { pressed(*run->outcome()); }});
}

void MainWindow::pressed(Outcome outcome) {
    if (outcome == Outcome::Written) {
        QString path = QString::fromLocal8Bit(quadFileName(workspace_->currentFileName).path);
        buttonBar_->setStatusToolTip(QFileInfo(path).absoluteFilePath());
    }
    refresh();
    marks_->afterPress(*workspace_, outcome);
}

void MainWindow::newFile() {
    replaceText([this] { return files_->newFile(); });
}

void MainWindow::open() {
    replaceText([this] { return files_->openFile(); });
}

void MainWindow::openSourceFile(const std::string& path) {
    replaceText([this, &path] { return files_->openPath(path); });
}

// New, Open and the file named at start-up: a command that may put in a new text, then the
// recording and the Run window begin again from the workspace it made afresh.
void MainWindow::replaceText(const std::function<bool()>& command) {
    runControls_->pause();
    runWindow_->stop();
    replacingText_ = true;
    bool started = command();
    replacingText_ = false;
    if (started) startNewText();
    refresh();
}

// Nothing is left of the old text's runs: their history, their tree, the Run window's run.
void MainWindow::startNewText() {
    recording_->newText();
    messages_->clear();
    endHistory();
    runWindow_->forget();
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

void MainWindow::save() {
    runControls_->pause();
    files_->saveFile();
}

void MainWindow::saveAs() {
    runControls_->pause();
    files_->saveFileAs();
}

void MainWindow::exitProgram() { files_->exitProgram(); }

// Everything scales with the font: the client area and its controls (placed through the
// zoom), the menus and every box and tool window opened over the window.
void MainWindow::applyZoom() {
    setFont(zoom_.font());
    for (QMenu* menu : findChildren<QMenu*>()) menu->setFont(zoom_.font());
    client_->setFixedSize(zoom_.scaled(QSize(ClientWidth, ClientHeight)));
    runControls_->setIconSize(zoom_.scaled(runIconsAtActualSize_));
    runControls_->fitCounter(zoom_.scaled(ClientWidth));
    if (keepingSettings_) saveWindowPlace({zoom_.factor(), pos()});
}

// The largest zoom at which the whole window fits on its screen, then moved onto it. The menu
// bar and the window's frame grow more slowly than the client area: the first guess counts
// them as fixed, as they are at the smallest zoom, and the steps back make sure. The lines
// below the work area grow with the client area.
void MainWindow::fitToScreen() {
    QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    QRect room = screen->availableGeometry();
    auto around = [this] {
        layout()->activate();
        return frameGeometry().size() - client_->size();
    };
    zoom_.setFactor(Zoom::Smallest);
    QSize fixed = around();
    int below = below_->isHidden() ? 0 : below_->height();
    double across = double(room.width() - fixed.width()) / ClientWidth;
    double down = double(room.height() - fixed.height() + below) / (ClientHeight + below);
    zoom_.setFactor(std::floor(std::min(across, down) * 20) / 20);  // to 5%
    while (zoom_.factor() > Zoom::Smallest &&
           !QRect(QPoint(), room.size()).contains(QRect(QPoint(), client_->size() + around())))
        zoom_.setFactor(zoom_.factor() - 0.05);
    move(room.topLeft());
}

void MainWindow::keepSettings() {
    WindowPlace place = loadWindowPlace();
    if (place.position && QGuiApplication::screenAt(*place.position)) move(*place.position);
    zoom_.setFactor(place.zoom);
    keepingSettings_ = true;
}

// Every way of closing asks about an unsaved text, as Exit does.
void MainWindow::closeEvent(QCloseEvent* event) {
    runControls_->pause();
    if (!files_->confirmClose()) {
        event->ignore();
        return;
    }
    if (help_) help_->close();
    if (keepingSettings_) saveWindowPlace({zoom_.factor(), pos()});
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
    if (!view) {
        view = new View(owner);
        makeToolWindow(view, owner->zoom());
    }
    view->show();
    view->raise();
    view->activateWindow();
}

void MainWindow::showGrammarWindow() {
    showBeside(grammar_, this);
    refreshDiagrams();
}

void MainWindow::showScannerWindow() {
    showBeside(scanner_, this);
    refreshDiagrams();
}

void MainWindow::showHelpIndex() {
    showHelp();
    help_->home();
}

void MainWindow::showHelpOn(const QString& anchor) {
    showHelp();
    help_->showConcept(anchor);
}

void MainWindow::showHelp() {
    if (!help_) help_ = new HelpWindow(this, zoom_);
    help_->show();
    help_->raise();
    help_->activateWindow();
}

void MainWindow::showAbout() {
    AboutDialog about(this);
    about.exec();
}
