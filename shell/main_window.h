#pragma once
// The one top-level window: the menu, the button bar and the work area in a client area of
// fixed size, and the Workspace that the panes show. The window owns the Workspace, which
// lives as long as the panes.

#include <QMainWindow>
#include <QPointer>
#include <functional>
#include <iosfwd>
#include <memory>

#include "breakpoints.h"
#include "button.h"
#include "file_commands.h"
#include "message_list.h"
#include "noting_boxes.h"
#include "press.h"
#include "qt_file_host.h"
#include "qt_message_boxes.h"
#include "run_recording.h"
#include "watched_boxes.h"
#include "workspace.h"
#include "zoom.h"

class BelowWorkArea;
class ButtonBar;
class ErrorMarks;
class ExplanationLine;
class GrammarWindow;
class HelpWindow;
class MessageView;
class QMenu;
class RunControls;
class ScannerWindow;
class RunWindow;
class SlicedWork;
class SourceEditor;
class TreeWindow;
class WorkArea;

class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    static constexpr int ClientWidth = 551;
    static constexpr int ClientHeight = 440;  // every pane shows whole below the menu bar

    // Boxes other than the window's own answer without a window (the tests' HeadlessBoxes).
    explicit MainWindow(MessageBoxes* boxes = nullptr);
    ~MainWindow() override;

    Workspace& workspace() { return *workspace_; }
    RunRecording& recording() { return *recording_; }
    RunControls* runControls() const { return runControls_; }
    SlicedWork& slicedWork() const { return *work_; }
    SourceEditor* sourceEditor() const;
    TreeWindow* treeWindow() const { return tree_; }
    QWidget* clientArea() const { return client_; }
    MessageView* messageView() const { return messageView_; }
    ExplanationLine* explanationLine() const { return explanation_; }
    Zoom& zoom() { return zoom_; }  // tool windows follow it
    void layoutChildren(int width, int height);
    void refresh();                                // every view shows the core's state now
    void openSourceFile(const std::string& path);  // the file named at start-up
    void keepSettings();  // restores the zoom and place of the last session and keeps them

public slots:
    void pressButton(Button button);  // one press of a step button, then every view catches up
    void newFile();
    void open();
    void save();
    void saveAs();
    void exportRunPage();
    void exportTraceText();
    void exitProgram();
    void showGrammarWindow();
    void showScannerWindow();
    void showRunWindow();
    void showTree();
    void showHelpIndex();
    void showHelpOn(const QString& anchor);  // the page on how the compiler works, there
    void showAbout();
    void fitToScreen();
    void showMessages(bool shown);     // the message list below the work area, or not
    void goBefore(std::size_t index);  // Back (or Forward) until the history's done() is that

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void createMenus();
    QMenu* menuTitled(const QString& title) const;
    void createViewMenu(QMenu* menu);
    void createStepMenu();
    void createMessages();
    void showHelp();         // the Help window, made when first asked for
    void showExplanation();  // of the press in effect, in the line below the work area
    void applyZoom();
    void markLatestPress();
    void pressed(Outcome outcome);  // after a press has ended, in one slice or many
    void refreshDiagrams();         // the Grammar and Scanner windows, where open
    void endHistory();              // the text changed: what the presses recorded no longer applies
    void replaceText(const std::function<bool()>& command);
    void startNewText();
    void exportRun(const char* caption, const char* filter, const char* suffix,
                   const std::function<void(std::ostream&)>& write);

    Zoom zoom_;
    Breakpoints breakpoints_;  // the gutter's and the run strip's, which the run loops read
    QtMessageBoxes ownBoxes_;
    std::unique_ptr<WatchedBoxes> watched_;  // every box, told to the message list
    std::unique_ptr<NotingBoxes> boxes_;     // every box on its way to the user
    QWidget* client_;
    ButtonBar* buttonBar_;
    WorkArea* workArea_;
    ErrorMarks* marks_ = nullptr;
    std::unique_ptr<Workspace> workspace_;
    std::unique_ptr<RunRecording> recording_;  // goes before the Workspace it records
    std::unique_ptr<MessageList> messages_;    // reads the recording and the Workspace
    BelowWorkArea* below_ = nullptr;
    ExplanationLine* explanation_ = nullptr;  // why the press in effect did what it did
    MessageView* messageView_ = nullptr;
    SlicedWork* work_;  // the one long piece of work going on in slices, if any
    RunControls* runControls_ = nullptr;
    QSize runIconsAtActualSize_;  // the run strip's icons grow with the zoom
    std::unique_ptr<QtFileHost> fileHost_;
    std::unique_ptr<FileCommands> files_;
    TreeWindow* tree_ = nullptr;
    QPointer<HelpWindow> help_;
    QPointer<GrammarWindow> grammar_;  // made when first shown, then kept
    QPointer<ScannerWindow> scanner_;
    RunWindow* runWindow_;
    bool keepingSettings_ = false;
    bool replacingText_ = false;  // a File command is putting in a new text
};
