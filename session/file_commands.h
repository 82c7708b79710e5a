#pragma once
// The File menu: New, Open, Save, Save As and Exit over the source text, with the caption and
// the questions they ask. No toolkit here: the window lends the file dialog, the editor's text,
// the caption and its own closing through FileHost, and the boxes through the Workspace.
//
// Unsaved edits are tracked here, apart from the reader's modified flag: a Scan clears that
// flag, yet the text it read is still not on disk.

#include <optional>
#include <string>

#include "workspace.h"

enum class FileForm { Open, Save };

// The editor's text as a source file holds it: one byte per character, CR LF between lines.
struct SourceBytes {
    std::string text;
    bool replaced = false;  // some characters have no byte of their own and became '?'
};

class FileHost {
public:
    virtual ~FileHost() = default;
    // The file dialog; nothing when the user cancels. It starts beside the current file.
    virtual std::optional<std::string> askFileName(FileForm form,
                                                   const std::string& currentFileName) = 0;
    virtual SourceBytes sourceBytes() const = 0;
    virtual void replaceSourceText(const std::string& text) = 0;  // bytes, CR LF line breaks
    virtual void setCaption(const std::string& caption) = 0;
    virtual void closeMainWindow() = 0;  // its close request comes back through confirmClose
};

// "Quillon - " and the file's whole name, upper-cased; "Quillon - (untitled)" when untitled.
std::string fileCaption(const std::string& path);

// The file can be opened for reading and writing; it is left closed.
bool fileExists(const std::string& path);

class FileCommands {
public:
    FileCommands(Workspace& ws, FileHost& host) : ws_(ws), host_(host) { showCaption(); }

    // New and Open: true when they went ahead (a new text, no run under way), false when the
    // user cancelled or the file could not be read.
    bool newFile();
    bool openFile();
    void saveFile();
    void saveFileAs();
    void exitProgram();
    // Open's work once the name is chosen; also the file named when the program starts.
    bool openPath(const std::string& path);

    // The window's close request, however it came: false keeps the program running.
    bool confirmClose();

    void markUnsaved() { setUnsaved(true); }  // every edit the user makes
    bool isUnsaved() const { return unsaved_; }

private:
    bool settleUnsaved();  // asks "File modified.  Save?"; true: go on
    bool save();
    bool saveAs();
    bool saveUnderNewName(const std::string& path);
    bool writeText(const std::string& path);
    bool confirm(const std::string& text, const std::string& title, BoxIcon icon);
    void warn(const std::string& text);
    void startAfresh();
    void setUnsaved(bool unsaved);
    void showCaption();

    Workspace& ws_;
    FileHost& host_;
    bool unsaved_ = false;
    bool closing_ = false;  // Exit has asked already; the close request must not ask again
};
