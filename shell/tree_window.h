#pragma once
// The Tree window beside the main window: the parse tree of the last Parse or Compile run as
// it grows, a line saying what the last press did, and what the clicked node stands for. The
// tree follows every press whether the window is open or not, so it opens on the run so far.

#include <QMainWindow>

#include "parse_tree.h"

class QLineEdit;
class SourceEditor;
class TreeView;

class TreeWindow : public QMainWindow {
    Q_OBJECT
public:
    TreeWindow(const Workspace& ws, SourceEditor& editor, QWidget* mainWindow);

    // Follows the press just made; the record takes it back (tree().undo, then refresh()).
    TreeChange afterPress(Button button, Outcome outcome);
    ParseTree& tree() { return tree_; }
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
    void showNode(int node);
    void reportExportFailure(const QString& path);

    const Workspace& ws_;
    SourceEditor& editor_;
    ParseTree tree_;
    TreeView* view_;
    QLineEdit* lastPress_;
    QLineEdit* nodeInfo_;
    bool missedPresses_ = false;  // presses made while the window was closed
};
