/*
 * Carries out the file commands' requests on the window and the source editor, passing text as the
 * core's byte strings.
 */
#include "qt_file_host.h"

#include <QFile>
#include <QWidget>

#include "file_dialogs.h"
#include "source_editor.h"

std::optional<std::string> QtFileHost::askFileName(FileForm form,
                                                   const std::string& currentFileName) {
    // Without the leading :: the name would find this member, which hides the free function.
    return ::askFileName(window_, form, currentFileName);
}

SourceBytes QtFileHost::sourceBytes() const {
    return {editor_.latin1Text(), editor_.hasNonLatin1()};
}

void QtFileHost::replaceSourceText(const std::string& text) { editor_.setLatin1Text(text); }

// The caption names the file as the system spells it.
void QtFileHost::setCaption(const std::string& caption) {
    window_->setWindowTitle(QFile::decodeName(caption.c_str()));
}

// close() sends a close event, which the window may refuse.
void QtFileHost::closeMainWindow() { window_->close(); }
