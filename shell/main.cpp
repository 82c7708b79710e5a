// Quillon: the window of the teaching compiler. One optional argument names a source file to
// open at start-up.

#include <QApplication>
#include <QFile>
#include <cstdio>

#include "file_commands.h"
#include "main_window.h"
#include "source_editor.h"
#include "source_file.h"

namespace {

// As File > Open does once the name is chosen; a file that cannot be read leaves the window
// untitled and says why.
void openAtStartUp(MainWindow& window, const std::string& path) {
    SourceFileText file = readSourceFile(path);
    Workspace& ws = window.workspace();
    if (!file.ok) {
        ws.boxes.showBox("The file " + path + " could not be read: " + file.error + ".", BoxTitle,
                         BoxIcon::Exclamation, BoxButtons::Ok);
        return;
    }
    window.sourceEditor()->setLatin1Text(file.text);
    ws.currentFileName = path;
    window.setWindowTitle(QString::fromLocal8Bit(fileCaption(path).c_str()));
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName("Quillon");
    QStringList arguments = QApplication::arguments();
    if (arguments.size() > 2) {
        std::fputs("usage: quillon [SOURCE]\n", stderr);
        return 2;
    }
    // Destroying the window on close ends the event loop.
    auto* window = new MainWindow;
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->show();
    if (arguments.size() == 2) openAtStartUp(*window, QFile::encodeName(arguments[1]).toStdString());
    QApplication::exec();
    return 0;
}
