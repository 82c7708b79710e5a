/*
 * Gives a window its tool bar from a table of commands, each an action bound to a member function.
 * The zoom commands pass the call on to each view in views_, and the export hands the scenes in
 * pictured_ to the picture writer. Both lists are empty until setViews() is called, so till then
 * zooming and fitting do nothing.
 */
#include "diagram_window.h"

#include <QLabel>
#include <QToolBar>
#include <QVBoxLayout>

#include "diagram_view.h"
#include "picture_export.h"

namespace {

struct ToolCommand {
    const char* name;  // the action's object name
    const char* text;
    // UnknownKey stands for no shortcut, as Fit has.
    QKeySequence::StandardKey key;
    void (DiagramWindow::*slot)();
};

constexpr ToolCommand ToolCommands[] = {
    {"zoomIn", "Zoom In", QKeySequence::ZoomIn, &DiagramWindow::zoomIn},
    {"zoomOut", "Zoom Out", QKeySequence::ZoomOut, &DiagramWindow::zoomOut},
    {"fit", "Fit", QKeySequence::UnknownKey, &DiagramWindow::fit},
    {"export", "Export...", QKeySequence::SaveAs, &DiagramWindow::exportPicture},
};

}  // namespace

DiagramWindow::DiagramWindow(QWidget* owner, const QString& title, const QString& pictureName)
    : QMainWindow(owner, Qt::Window), pictureName_(pictureName) {
    setWindowTitle(title);
    QToolBar* tools = addToolBar("View");
    tools->setObjectName("tools");
    tools->setMovable(false);
    for (const ToolCommand& command : ToolCommands) {
        QAction* action = tools->addAction(command.text);
        action->setObjectName(command.name);
        action->setShortcut(command.key);
        connect(action, &QAction::triggered, this, command.slot);
    }
}

void DiagramWindow::setViews(std::vector<DiagramView*> views,
                             std::vector<QGraphicsScene*> pictured) {
    // Only the pointers are kept: views and scenes must live as long as the commands can be used.
    views_ = std::move(views);
    pictured_ = std::move(pictured);
}

QWidget* DiagramWindow::headed(const QString& heading, QWidget* content, QLabel* notes) {
    // Made without a parent, so the caller has to place it. Through the layout the box becomes the
    // parent of content and notes.
    auto* box = new QWidget;
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(4, 4, 4, 4);
    auto* title = new QLabel(heading);
    title->setWordWrap(true);  // within the window at any zoom
    layout->addWidget(title);
    layout->addWidget(content, 1);
    if (notes) {
        notes->setWordWrap(true);
        layout->addWidget(notes);
    }
    return box;
}

void DiagramWindow::zoomIn() {
    for (DiagramView* view : views_) view->zoomIn();
}

void DiagramWindow::zoomOut() {
    for (DiagramView* view : views_) view->zoomOut();
}

void DiagramWindow::fit() {
    for (DiagramView* view : views_) view->fit();
}

// The leading :: reaches the free function; the plain name would find this member.
void DiagramWindow::exportPicture() { ::exportPicture(this, pictureName_, pictured_); }
