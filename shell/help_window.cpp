#include "help_window.h"

#include <QTextBrowser>

QTextBrowser* createHelpWindow(QWidget* owner) {
    auto* help = new QTextBrowser(owner);
    help->setWindowFlag(Qt::Window);
    help->setObjectName("HelpWindow");
    help->setWindowTitle("Quillon Help");
    help->setSource(QUrl("qrc:/help.html"));
    help->resize(640, 560);
    return help;
}
