/*
 * Builds the parse tree window and keeps it in step with the recording. A refresh passes the
 * recording's state to the view and the upper line; a click on a node goes the other way, marking
 * its tokens in the source editor and describing it in the lower line. Both picture exports share
 * one drawing function, which paints through the view, and report failure as a text that is empty
 * on success.
 */
#include "tree_window.h"

#include <QFileDialog>
#include <QLineEdit>
#include <QMenuBar>
#include <QMessageBox>
#include <QPainter>
#include <QToolBar>
#include <QVBoxLayout>

#include "picture_export.h"
#include "session.h"
#include "source_editor.h"
#include "tree_view.h"

namespace {

constexpr int LargestPngSide = 16000;  // a larger tree is scaled down to this
constexpr const char* NodeHint = "Click a node to see its tokens and the production it used.";

QString latin1(const std::string& text) { return QString::fromLatin1(text.c_str()); }

// The source range that a node's matched tokens cover; empty when none is matched yet.
std::pair<int, int> tokenRange(const ParseTree& tree, int node) {
    // -1 stands for no token found. Tokens at 4 to 7 and 8 to 9 below the node give {4, 9}.
    int start = -1, end = -1;
    // Walks the subtree with its own stack instead of recursion; the visiting order does not
    // matter, since only the smallest start and largest end are kept.
    std::vector<int> pending{node};
    while (!pending.empty()) {
        const TreeNode& n = tree.node(pending.back());
        pending.pop_back();
        // A mismatched node counts too, so its token is included in the range.
        if (n.state == NodeState::Matched || n.state == NodeState::Mismatched) {
            start = start < 0 ? n.start : std::min(start, n.start);
            end = std::max(end, n.end);
        }
        // A node's children have consecutive indices, beginning at firstChild.
        for (int c = 0; c < n.childCount; ++c) pending.push_back(n.firstChild + c);
    }
    return {start, end};
}

// Puts a node's state into one line, such as "E -> T X (production 2) (press 5)". The press is
// left out when it is not above zero.
QString nodeDescription(const ParseTree& tree, int node) {
    const TreeNode& n = tree.node(node);
    QString press = n.press > 0 ? QString(" (press %1)").arg(n.press) : QString();
    switch (n.state) {
    case NodeState::Open: return latin1(n.symbol) + ": not reached yet";
    case NodeState::Expanded: {
        QString rightSide;
        for (int c = 0; c < n.childCount; ++c)
            rightSide += " " + latin1(tree.node(n.firstChild + c).symbol);
        QString which =
            n.production > 0 ? QString("production %1").arg(n.production) : "no production";
        return latin1(n.symbol) + " ->" + rightSide + " (" + which + ")" + press;
    }
    case NodeState::Matched:
        return latin1(n.symbol) + " matched \"" + latin1(n.text) + "\"" + press;
    case NodeState::Mismatched:
        return latin1(n.symbol) + " did not match \"" + latin1(n.text) + "\"" + press;
    // Leaves the switch for the return below, which tells a removed Epsilon from a symbol that
    // ran.
    case NodeState::Done: break;
    }
    return latin1(n.symbol) + (n.symbol == "Epsilon" ? " removed" : " ran") + press;
}

}  // namespace

TreeWindow::TreeWindow(const RunRecording& recording, SourceEditor& editor, QWidget* mainWindow)
    : QMainWindow(mainWindow, Qt::Window), editor_(editor), recording_(recording) {
    setObjectName("TreeWindow");
    setWindowTitle("Quillon - Parse Tree");
    resize(760, 520);

    QMenu* file = menuBar()->addMenu("File");
    QAction* svg = file->addAction("Export Tree as SVG...");
    svg->setObjectName("exportSvg");
    connect(svg, &QAction::triggered, this, &TreeWindow::exportSvgAs);
    QAction* png = file->addAction("Export Tree as PNG...");
    png->setObjectName("exportPng");
    connect(png, &QAction::triggered, this, &TreeWindow::exportPngAs);

    // Made before the tool bar, whose actions connect to it; the column layout gives it a parent
    // later.
    view_ = new TreeView(recording_.tree());
    QToolBar* tools = addToolBar("View");
    tools->setMovable(false);
    struct Tool {
        const char* name;
        const char* text;
        void (TreeView::*slot)();
    };
    for (const Tool& tool : {Tool{"zoomIn", "Zoom In", &TreeView::zoomIn},
                             Tool{"zoomOut", "Zoom Out", &TreeView::zoomOut},
                             Tool{"fit", "Fit to Window", &TreeView::fitToWindow},
                             Tool{"lastNode", "Show Last Press", &TreeView::showLastNode}}) {
        QAction* action = tools->addAction(tool.text);
        action->setObjectName(tool.name);
        connect(action, &QAction::triggered, view_, tool.slot);
    }

    auto* central = new QWidget;
    auto* column = new QVBoxLayout(central);
    // Lines that can be read and copied; unlike a label's, their new text leaves the window's
    // layout alone at every press.
    lastPress_ = new QLineEdit;
    lastPress_->setObjectName("lastPress");
    nodeInfo_ = new QLineEdit(NodeHint);
    nodeInfo_->setObjectName("nodeInfo");
    for (QLineEdit* line : {lastPress_, nodeInfo_}) {
        line->setReadOnly(true);
        line->setFrame(false);
        // Focus by click keeps the lines out of the Tab order while their text can still be
        // selected.
        line->setFocusPolicy(Qt::ClickFocus);
        line->setStyleSheet("background: transparent");
    }
    column->addWidget(lastPress_);
    // The stretch gives the view all the spare height.
    column->addWidget(view_, 1);
    column->addWidget(nodeInfo_);
    setCentralWidget(central);
    connect(view_, &TreeView::nodeClicked, this, &TreeWindow::showNode);
    // A new text ends every run, and the tree's tokens are no longer in it.
    connect(&editor_, &SourceEditor::replaced, this, [this] {
        // The same -1 pair that tokenRange gives for a node without tokens, so no range stays
        // marked.
        editor_.markTokens(-1, -1, {});
        nodeInfo_->setText(NodeHint);
    });
    refresh();
}

// A closed window draws nothing: it catches up when it opens.
void TreeWindow::refresh() {
    if (!isVisible()) return;
    // The view follows change by change; changes it did not see moved boxes it cannot name.
    if (recording_.treeChanges() - shownChanges_ > 1) view_->forgetLayout();
    // Must follow the comparison above. With 7 shown, a count of 8 is a single step and keeps the
    // layout, while 10 means that steps were missed and drops it.
    shownChanges_ = recording_.treeChanges();
    view_->treeChanged();
    // The main window's line says the same of the press in effect.
    Explanation said = recording_.explanationInEffect();
    // An empty kind means that no press is in effect, as before a run.
    lastPress_->setText(said.kind.empty()
                            ? "Press Parse or Compile to grow the tree."
                            : "Last press (" + latin1(said.kind) + "): " + latin1(said.text));
    lastPress_->setCursorPosition(0);  // a long line shows its beginning
}

void TreeWindow::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    // Qt marks a window visible before it delivers this event, so the check in refresh() lets it
    // through.
    refresh();
}

void TreeWindow::showBeside() {
    // Only a hidden window is placed, so one that is already open stays where the user moved it.
    if (!isVisible()) {
        QRect main = parentWidget()->frameGeometry();
        // QRect's right() is the last column inside: a main window at 100 that is 800 wide gives
        // 899, so this one starts at 907, leaving 7 free columns.
        move(main.right() + 8, main.top());
    }
    show();
    // Showing does nothing to a window that is already open; these two bring it to the front.
    raise();
    activateWindow();
}

// The tokens light up in the editor without moving its selection, which is the scanner's read
// position.
void TreeWindow::showNode(int node) {
    auto [start, end] = tokenRange(recording_.tree(), node);
    editor_.markTokens(start, end, QColor(255, 215, 150));
    QString where;
    // Without tokens both ends are -1, which is no place in the text, so the line and column part
    // is left out.
    if (start >= 0) {
        LineColumn from = lineColumnOf(editor_.latin1Text(), start);
        LineColumn to = lineColumnOf(editor_.latin1Text(), end);
        where = QString("; its tokens from %1:%2 to %3:%4")
                    .arg(from.line)
                    .arg(from.column)
                    .arg(to.line)
                    .arg(to.column);
    }
    nodeInfo_->setText(nodeDescription(recording_.tree(), node) + where);
    nodeInfo_->setCursorPosition(0);
}

QString TreeWindow::exportSvg(const QString& path) {
    return writePictureFile(path, svgPicture(view_->treeSize(), "Parse tree", drawing()));
}

QString TreeWindow::exportPng(const QString& path) {
    QSizeF size = view_->treeSize();
    // The longer side decides: a tree of 40000 by 8000 gets 0.4 and becomes 16000 by 3200. The
    // limit of 1.0 keeps a small tree from being enlarged.
    double scale = std::min(1.0, LargestPngSide / std::max(size.width(), size.height()));
    return writePictureFile(path, pngPicture(size, scale, QImage::Format_RGB32, drawing()));
}

PictureDrawing TreeWindow::drawing() const {
    // The function holds this window by pointer, so it must run while the window exists.
    return [this](QPainter& painter) {
        // A painter on a picture does not start with the view's font, so it is set before the text
        // is drawn.
        painter.setFont(view_->font());
        // The rectangle covers the whole tree, not just the part scrolled into sight.
        view_->paintTree(painter, QRectF(QPointF(0, 0), view_->treeSize()));
    };
}

void TreeWindow::exportSvgAs() {
    QString path =
        QFileDialog::getSaveFileName(this, "Export Tree as SVG", "tree.svg", "SVG files (*.svg)");
    // An empty path means that the dialog was cancelled; nothing is written or reported then.
    if (!path.isEmpty()) reportExportFailure(path, exportSvg(path));
}

void TreeWindow::exportPngAs() {
    QString path =
        QFileDialog::getSaveFileName(this, "Export Tree as PNG", "tree.png", "PNG files (*.png)");
    if (!path.isEmpty()) reportExportFailure(path, exportPng(path));
}

void TreeWindow::reportExportFailure(const QString& path, const QString& reason) {
    // Success arrives here as an empty reason, so the callers can pass on an export's result
    // unchecked.
    if (reason.isEmpty()) return;
    QMessageBox::warning(this, "Quillon",
                         "The tree could not be written to " + path + ": " + reason + ".");
}
