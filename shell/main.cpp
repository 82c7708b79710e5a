// Quillon: the window of the teaching compiler. One optional argument names a source file to
// open at start-up.

#include <QApplication>
#include <QFile>
#include <cstdio>

#include "main_window.h"

int main(int argc, char** argv) {
    // A screen at 150% gets a window drawn at 150%, not one rounded to 200% and blurred.
    QGuiApplication::setHighDpiScaleFactorRoundingPolicy(
        Qt::HighDpiScaleFactorRoundingPolicy::PassThrough);
    QApplication app(argc, argv);
    QApplication::setOrganizationName("Quillon");
    QApplication::setApplicationName("Quillon");
    QStringList arguments = QApplication::arguments();
    if (arguments.size() > 2) {
        std::fputs("usage: quillon [SOURCE]\n", stderr);
        return 2;
    }
    // Destroying the window on close ends the event loop.
    auto* window = new MainWindow;
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->keepSettings();
    window->show();
    if (arguments.size() == 2)
        window->openSourceFile(QFile::encodeName(arguments[1]).toStdString());
    QApplication::exec();
    return 0;
}
