#pragma once
// The bar above the panes: the four step buttons and the status line. Each click runs its
// step operation once on the Workspace.

#include <QWidget>

class QPushButton;
class TextLabel;
struct Workspace;

class ButtonBar : public QWidget {
    Q_OBJECT
public:
    explicit ButtonBar(QWidget* parent);

    void bind(Workspace& ws);
    void refresh();  // shows the status line as the core has it now

signals:
    void stepped();  // a step operation has run

private:
    Workspace* ws_ = nullptr;
    TextLabel* status_;
};
