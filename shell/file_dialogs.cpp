/*
 * Asks the user for a path, in one function for opening and saving and in another for exports.
 * Both start from the directory of the current file, or from the working directory while its name
 * is UntitledFileName. They wait until the dialog closes and return the first chosen path in the
 * file system's encoding, or nothing.
 */
#include "file_dialogs.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>

std::optional<std::string> askFileName(QWidget* owner, FileForm form,
                                       const std::string& currentFileName) {
    const bool open = form == FileForm::Open;
    QString directory = currentFileName == UntitledFileName
                            ? QDir::currentPath()
                            : QFileInfo(QFile::decodeName(currentFileName.c_str())).absolutePath();
    // Names differ in case here, so both spellings of the extension are listed.
    QFileDialog dialog(owner, open ? "File Open" : "File Save As", directory,
                       "Quillon sources (*.qls *.QLS)");
    // Save asks its own replace question; Open reports a missing file itself.
    dialog.setOptions(QFileDialog::DontUseNativeDialog | QFileDialog::DontConfirmOverwrite);
    dialog.setAcceptMode(open ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
    // For Open too: ExistingFile would make the dialog refuse a missing name itself instead of
    // returning it.
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setDefaultSuffix("qls");
    dialog.setLabelText(QFileDialog::Accept, "OK");
    // The zoom of the window it stands over, once the zoom has been changed.
    if (owner && owner->testAttribute(Qt::WA_SetFont)) dialog.setFont(owner->font());
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    QStringList files = dialog.selectedFiles();
    // An accepted dialog without a file counts as cancelled, so first() is not called on an empty
    // list.
    if (files.isEmpty()) return std::nullopt;
    return QFile::encodeName(files.first()).toStdString();
}

std::optional<std::string> askExportName(QWidget* owner, const char* caption, const char* filter,
                                         const char* suffix, const std::string& currentFileName) {
    QFileInfo current(currentFileName == UntitledFileName
                          ? QDir::current().filePath("untitled")
                          : QFile::decodeName(currentFileName.c_str()));
    // completeBaseName drops the last extension only: a.b.qls with the suffix svg suggests
    // a.b.svg.
    QString suggested = current.absoluteDir().filePath(current.completeBaseName() + '.' + suffix);
    QFileDialog dialog(owner, caption, suggested, filter);
    dialog.setOptions(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(suffix);
    dialog.setLabelText(QFileDialog::Accept, "OK");
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    QStringList files = dialog.selectedFiles();
    if (files.isEmpty()) return std::nullopt;
    return QFile::encodeName(files.first()).toStdString();
}
