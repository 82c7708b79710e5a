#pragma once
// Help > Index: the program's own help page in a browser window of its own, not modal.

class QTextBrowser;
class QWidget;

QTextBrowser* createHelpWindow(QWidget* owner);  // hidden at first; goes with its owner
