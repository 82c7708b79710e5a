#pragma once
// The File Open and File Save As dialogs. Qt's own widgets rather than the desktop's, so that
// they behave alike everywhere and a test can fill them in.

#include <optional>
#include <string>

#include "file_commands.h"

class QWidget;

// The chosen path, case kept, with ".qls" added to a name typed without an extension;
// nothing when the user cancels. The dialog starts in the current file's directory.
std::optional<std::string> askFileName(QWidget* owner, FileForm form,
                                       const std::string& currentFileName);

// The Export dialogs: the path to write, suggested beside the current file as its name with
// the extension `suffix`; nothing when the user cancels. The dialog asks before replacing.
std::optional<std::string> askExportName(QWidget* owner, const char* caption, const char* filter,
                                         const char* suffix, const std::string& currentFileName);
