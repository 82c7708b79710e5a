#pragma once
// The bar above the panes: the four step buttons and the status line. A click says which
// button it was; the main window makes the press.

#include <QWidget>

#include "button.h"

class QPushButton;
class TextLabel;
struct Workspace;

class ButtonBar : public QWidget {
    Q_OBJECT
public:
    explicit ButtonBar(QWidget* parent);

    void bind(Workspace& ws);
    void refresh();  // shows the status line as the core has it now
    void setStatusToolTip(const QString& text);

signals:
    void clicked(Button button);

private:
    TextLabel* status_;
};
