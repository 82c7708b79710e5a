#pragma once
// The Tree window beside the main window: the parse tree of the last Parse or Compile run as
// it grows, a line saying what the last press did, and what the clicked node stands for. The
// tree follows every press whether the window is open or not, so it opens on the run so far.

#include <QMainWindow>

#include "picture_export.h"
#include "run_recording.h"

class QLineEdit;
class SourceEditor;
class TreeView;

class TreeWindow : public QMainWindow {
    Q_OBJECT
public:
    // Shows `tree`, which follows every press and every Back and Forward.
    TreeWindow(const RunRecording& recording, SourceEditor& editor, QWidget* mainWindow);

    const ParseTree& tree() const { return recording_.tree(); }
    TreeView* view() const { return view_; }
    void refresh();  // after presses, Back or Forward: shows the tree as they left it, if open
    void showBeside();

    // Empty when the picture was written whole, else the reason.
    QString exportSvg(const QString& path);
    QString exportPng(const QString& path);

public slots:
    void exportSvgAs();
    void exportPngAs();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void showNode(int node);
    PictureDrawing drawing() const;  // the tree as the view paints it, at full size
    void reportExportFailure(const QString& path, const QString& reason);  // none when empty

    SourceEditor& editor_;
    const RunRecording& recording_;
    TreeView* view_;
    QLineEdit* lastPress_;
    QLineEdit* nodeInfo_;
    unsigned long shownChanges_ = 0;  // the tree's changes when the view last followed it
};
