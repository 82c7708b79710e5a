/*
 * Carries out New, Open, Save, Save As and Exit. The commands that would lose the text first go
 * through settleUnsaved, which may save, and a refusal or failed write there stops the command
 * before anything is replaced. Both kinds of save end in writeText, the one place that writes the
 * file and then clears the unsaved mark. The current file name and that mark together make the
 * window's caption, so a change to either is followed by showCaption.
 */
#include "file_commands.h"

#include <cstdio>

#include "ascii_case.h"
#include "source_file.h"

namespace {

constexpr const char* CaptionPrefix = "Quillon - ";

}  // namespace

std::string fileCaption(const std::string& path) {
    if (path == UntitledFileName) return std::string(CaptionPrefix) + UntitledFileName;
    // Shows the last part of the path in capitals: "programs/sum.txt" gives "Quillon - SUM.TXT". A
    // path without a slash is used whole.
    std::size_t slash = path.rfind('/');
    return CaptionPrefix + asciiUpperCase(path.substr(slash == std::string::npos ? 0 : slash + 1));
}

bool fileExists(const std::string& path) {
    // This mode opens a file that is already there and neither creates nor empties it, as a "w"
    // mode would. True therefore means that the file could be opened for reading and writing.
    std::FILE* file = std::fopen(path.c_str(), "r+b");
    if (!file) return false;
    std::fclose(file);
    return true;
}

bool FileCommands::newFile() {
    if (!settleUnsaved()) return false;
    host_.replaceSourceText({});
    ws_.currentFileName = UntitledFileName;
    // Comes after the text is replaced, so that an unsaved mark set by the replacement is cleared
    // again.
    startAfresh();
    return true;
}

bool FileCommands::openFile() {
    if (!settleUnsaved()) return false;
    std::optional<std::string> path = host_.askFileName(FileForm::Open, ws_.currentFileName);
    // No path means that the dialog was cancelled; the old text stays.
    return path && openPath(*path);
}

// Asks nothing about unsaved edits itself; openFile has settled them before it calls.
bool FileCommands::openPath(const std::string& path) {
    // Read before anything changes, so that a failed open leaves the old text and name.
    SourceFileText file = readRegularSourceFile(path);
    if (!file.ok) {
        warn("The file " + path + " could not be read: " + file.error + ".");
        return false;
    }
    ws_.currentFileName = path;
    host_.replaceSourceText(file.text);
    startAfresh();
    // The file is already loaded here, so these boxes only inform and the open still succeeds. A
    // text that was cut gets the first warning, even if a Ctrl-Z was found too.
    if (file.truncated)
        warn("Only the first 4999 characters of " + path +
             " were loaded. Saving will cut the file to them.");
    else if (file.textAfterCtrlZ)
        warn("The text of " + path +
             " ends at a Ctrl-Z; what follows it was not loaded. Saving will drop it.");
    return true;
}

void FileCommands::saveFile() { save(); }

void FileCommands::saveFileAs() { saveAs(); }

void FileCommands::exitProgram() {
    if (!settleUnsaved()) return;
    // Answering No leaves the edits marked unsaved, so a confirmClose made while the window closes
    // would ask a second time; closing_ answers it at once. It is cleared afterwards in case the
    // window stays open.
    closing_ = true;
    host_.closeMainWindow();
    closing_ = false;
}

bool FileCommands::confirmClose() { return closing_ || settleUnsaved(); }

bool FileCommands::settleUnsaved() {
    if (!unsaved_) return true;
    std::string detail = ws_.currentFileName == UntitledFileName
                             ? "The untitled program has edits that are not saved."
                             : ws_.currentFileName + " has edits that are not saved.";
    switch (ws_.boxes.showBox("File modified.  Save?", BoxTitle, BoxIcon::Question,
                              BoxButtons::YesNoCancel, detail)) {
    // A save that is cancelled or fails counts as unsettled, so the command that asked stops and
    // the edits survive.
    case BoxAnswer::Yes: return save();
    case BoxAnswer::No: return true;
    default: return false;
    }
}

bool FileCommands::save() {
    // A file that already has a name is written without a question about replacing it.
    if (ws_.currentFileName != UntitledFileName) return writeText(ws_.currentFileName);
    std::optional<std::string> path = host_.askFileName(FileForm::Save, ws_.currentFileName);
    if (!path) return false;
    if (fileExists(*path) &&
        !confirm("File exists. Replace?", "Duplicate File", BoxIcon::Exclamation))
        return false;
    return saveUnderNewName(*path);
}

bool FileCommands::saveAs() {
    // Asks for a name even when the file has one, which is how it differs from save.
    std::optional<std::string> path = host_.askFileName(FileForm::Save, ws_.currentFileName);
    if (!path) return false;
    if (fileExists(*path) && !confirm("File exists.  Replace?", BoxTitle, BoxIcon::Question))
        return false;
    return saveUnderNewName(*path);
}

// The name and caption change only once the file is written, so that a failed write leaves
// QuadFile pointing where the text really is.
bool FileCommands::saveUnderNewName(const std::string& path) {
    if (!writeText(path)) return false;
    ws_.currentFileName = path;
    showCaption();
    return true;
}

bool FileCommands::writeText(const std::string& path) {
    SourceBytes bytes = host_.sourceBytes();
    // Both questions come before the write, so a refusal leaves the file on disk as it was and the
    // text still marked unsaved.
    if (bytes.replaced &&
        !confirm("The text holds characters that a source file cannot hold. They will be "
                 "saved as \"?\".",
                 BoxTitle, BoxIcon::Exclamation))
        return false;
    if (bytes.text.size() > MaxSourceLength &&
        !confirm("The text is longer than 4999 characters. Only the first 4999 will be saved.",
                 BoxTitle, BoxIcon::Exclamation))
        return false;
    std::string reason = writeSourceFile(path, bytes.text);
    // An empty reason means success; otherwise it is the text shown in the box.
    if (!reason.empty()) {
        warn("The file " + path + " could not be written: " + reason + ".");
        return false;
    }
    setUnsaved(false);
    return true;
}

bool FileCommands::confirm(const std::string& text, const std::string& title, BoxIcon icon) {
    // Any answer but Ok, such as closing the box, is taken as a refusal.
    return ws_.boxes.showBox(text, title, icon, BoxButtons::OkCancel) == BoxAnswer::Ok;
}

void FileCommands::warn(const std::string& text) {
    ws_.boxes.showBox(text, BoxTitle, BoxIcon::Exclamation, BoxButtons::Ok);
}

// New and Open end any run under way; the new text starts out saved.
void FileCommands::startAfresh() {
    ws_.stepMode = StepMode::Idle;
    resetWorkspace(ws_);
    ws_.status.setStatus("");
    // Set directly and not through setUnsaved, which returns early when the mark is already off
    // and would leave the old file name in the caption.
    unsaved_ = false;
    showCaption();
}

void FileCommands::setUnsaved(bool unsaved) {
    // Repeated edits do not redraw the caption; it changes on the first edit after a save and at
    // the next save.
    if (unsaved == unsaved_) return;
    unsaved_ = unsaved;
    showCaption();
}

// The file's caption, marked while edits are unsaved: the one place the window's title is made.
void FileCommands::showCaption() {
    host_.setCaption(fileCaption(ws_.currentFileName) + (unsaved_ ? "*" : ""));
}
