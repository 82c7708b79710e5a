#pragma once
// The bar above the panes: the four step buttons and the status line. Each click runs its
// step operation once on the Workspace.

#include <QWidget>
#include <vector>

class QPushButton;
class TextLabel;
class Zoom;
struct Workspace;

class ButtonBar : public QWidget {
    Q_OBJECT
public:
    ButtonBar(QWidget* parent, Zoom& zoom);

    void bind(Workspace& ws);
    void refresh();  // shows the status line as the core has it now
    const std::vector<QPushButton*>& buttons() const { return buttons_; }  // Scan to QuadFile

signals:
    void stepped();  // a step operation has run

private:
    Workspace* ws_ = nullptr;
    TextLabel* status_;
    std::vector<QPushButton*> buttons_;
};
