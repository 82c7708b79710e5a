#pragma once
// The bar above the panes: the four step buttons and the status line. A click says which
// button it was; the main window makes the press.

#include <QWidget>
#include <vector>

#include "button.h"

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
    void setStatusToolTip(const QString& text);

signals:
    void clicked(Button button);

private:
    TextLabel* status_;
    std::vector<QPushButton*> buttons_;
};
