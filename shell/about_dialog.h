#pragma once
// Help > About: the icon, the version and two credit lines, laid out in dialog units of the
// dialog's font, so that it keeps its proportions with any default font.

#include <QDialog>

class AboutDialog : public QDialog {
public:
    explicit AboutDialog(QWidget* owner);
};
