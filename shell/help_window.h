#pragma once
// Help > Index: the program's own help page in a window of its own, not modal, with Back and
// Forward through the links followed and a field that finds a word on the page.

#include <QWidget>

class QLineEdit;
class QTextBrowser;
class QToolButton;
class Zoom;

class HelpWindow : public QWidget {
    Q_OBJECT
public:
    HelpWindow(QWidget* owner, Zoom& zoom);  // hidden at first; goes with its owner

    QTextBrowser* page() const { return page_; }
    QLineEdit* findField() const { return find_; }
    void home();
    void showConcept(const QString& anchor);  // on the page on how the compiler works

private:
    void find(bool next);  // from the top while typing, on from the match on Enter

    QTextBrowser* page_;
    QLineEdit* find_;
    QToolButton* back_;
    QToolButton* forward_;
};
