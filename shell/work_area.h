#pragma once
// The bordered area below the button bar that holds the eleven panes, each with its label
// above it, at fixed places in the area's client rectangle (inside the border).

#include <QFrame>
#include <vector>

class Breakpoints;
class PaneList;
class SourceEditor;
class TextLabel;
class Zoom;
struct Workspace;

class WorkArea : public QFrame {
    Q_OBJECT
public:
    WorkArea(QWidget* parent, Zoom& zoom, Breakpoints& breakpoints);

    QWidget* client() const { return client_; }  // the panes' parent
    SourceEditor* sourceEditor() const { return source_; }
    void bind(Workspace& ws);
    void refresh();  // shows every pane as the core has it now
    void mirrorSelection(int paneId);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QWidget* client_;
    std::vector<PaneList*> lists_;  // in creation order
    SourceEditor* source_ = nullptr;
    TextLabel* lexeme_ = nullptr;
    Workspace* ws_ = nullptr;
};
