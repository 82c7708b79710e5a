#pragma once
// The Tree window beside the main window: the parse tree of the last Parse or Compile run as
// it grows, a line saying what the last press did, and what the clicked node stands for. The
// tree follows every press whether the window is open or not, so it opens on the run so far.

#include <QMainWindow>

#include "history_tree.h"

class History;
class QLineEdit;
class SourceEditor;
class TreeView;

class TreeWindow : public QMainWindow, private PressObserver {
    Q_OBJECT
public:
    // Follows every press of the workspace, and Back and Forward through the history.
    TreeWindow(Workspace& ws, History& history, SourceEditor& editor, QWidget* mainWindow);
    ~TreeWindow() override;

    // After Back, Forward or First: shows the tree as the presses still in effect left it.
    void followHistory();
    const ParseTree& tree() const { return tree_.tree(); }
    TreeView* view() const { return view_; }
    void refresh();  // shows the tree as it is now
    void showBeside();

    bool exportSvg(const QString& path);
    bool exportPng(const QString& path);

public slots:
    void exportSvgAs();
    void exportPngAs();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void pressStarting(Button) override {}
    void pressEnded(Button button, Outcome outcome) override;
    void showNode(int node);
    void reportExportFailure(const QString& path);

    Workspace& ws_;
    SourceEditor& editor_;
    HistoryTree tree_;
    TreeView* view_;
    QLineEdit* lastPress_;
    QLineEdit* nodeInfo_;
    bool missedPresses_ = false;  // presses made while the window was closed
};
