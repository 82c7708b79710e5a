// The File commands without a window: a scripted host answers the dialogs, recorded boxes
// answer the questions, and real files lie in a fresh directory.

#include <gtest/gtest.h>
#include <unistd.h>

#include <deque>

#include "fakes.h"
#include "file_commands.h"
#include "test_files.h"

namespace fs = std::filesystem;

namespace {

struct ScriptedHost : FileHost {
    std::optional<std::string> askFileName(FileForm form, const std::string&) override {
        asked.push_back(form);
        // An empty queue means a cancelled dialog, so a test that queues no name gets a cancel;
        // front() on an empty deque would be undefined.
        if (names.empty()) return std::nullopt;
        std::optional<std::string> name = names.front();
        names.pop_front();
        return name;
    }
    SourceBytes sourceBytes() const override { return bytes; }
    void replaceSourceText(const std::string& text) override { bytes = {text, false}; }
    void setCaption(const std::string& text) override { caption = text; }
    // As the window does: its close request asks the commands first.
    void closeMainWindow() override { closed = commands->confirmClose(); }

    std::deque<std::optional<std::string>> names;  // the dialog's answers, in order
    std::vector<FileForm> asked;
    SourceBytes bytes;
    std::string caption = "Quillon - (untitled)";
    // Not owned. It must be set before closeMainWindow runs, and set again whenever the host is
    // replaced by a fresh one.
    FileCommands* commands = nullptr;
    bool closed = false;
};

// Member order matters: dir refers into temp, and commands is built from bench and host. The
// constructor body runs once they all exist, so it can hand the host the address of commands.
class FileCommandsLogic : public ::testing::Test {
protected:
    FileCommandsLogic() { host.commands = &commands; }

    // An untitled text with an edit not yet saved.
    void typeText(const std::string& text) {
        host.bytes = {text, false};
        // Setting the host's bytes goes past the commands, so they must be told of the edit;
        // otherwise an exit would find nothing to ask about.
        commands.markUnsaved();
    }

    TempDir temp;
    const fs::path& dir = temp.path;
    Session bench;
    ScriptedHost host;
    FileCommands commands{bench.ws, host};
};

}  // namespace

TEST(FileCaption, WholeNameUpperCased) {
    struct Case {
        const char* path;
        const char* caption;
    };
    // The untitled name keeps its lower case. A real path loses its directories and has the rest
    // raised, extension included.
    const Case cases[] = {
        {"(untitled)", "Quillon - (untitled)"},
        {"/home/ann/work/demo.qls", "Quillon - DEMO.QLS"},
        {"/home/ann/Work/longer-name.v2.Qls", "Quillon - LONGER-NAME.V2.QLS"},
        {"/tmp/noextension", "Quillon - NOEXTENSION"},
        {"relative.qls", "Quillon - RELATIVE.QLS"},
        {"/tmp/\xc3\xa9t\xc3\xa9.qls", "Quillon - \xc3\xa9T\xc3\xa9.QLS"},  // only ASCII changes
    };
    for (const Case& c : cases) EXPECT_EQ(fileCaption(c.path), c.caption) << c.path;
}

TEST_F(FileCommandsLogic, FileExistsMeansReadableAndWritable) {
    writeFile(dir / "plain.qls", "x");
    EXPECT_TRUE(fileExists(dir / "plain.qls"));
    EXPECT_FALSE(fileExists(dir / "missing.qls"));
    EXPECT_FALSE(fileExists(dir));
    // Permission bits do not hold root back, so the last check would fail for that user; the
    // checks above have already run.
    if (geteuid() == 0) GTEST_SKIP() << "root writes to read-only files";
    // The call replaces the whole permission set, so owner_read alone also takes away the right to
    // write.
    fs::permissions(dir / "plain.qls", fs::perms::owner_read);
    EXPECT_FALSE(fileExists(dir / "plain.qls"));
}

// Exit, New and Open with an unsaved text: each answer to "File modified.  Save?" and each way
// the save after Yes can end. The command goes on only when the text is safe or given up.
TEST_F(FileCommandsLogic, UnsavedQuestionGoesOnOnlyWhenSavedOrDeclined) {
    enum class Command { Exit, New, Open };
    struct Case {
        const char* name;
        BoxAnswer answer;
        const char* saveAs;  // the save dialog's answer after Yes; nullptr: cancelled
        bool goesOn;
        bool written;
    };
    const Case cases[] = {
        {"cancel", BoxAnswer::Cancel, nullptr, false, false},
        {"no", BoxAnswer::No, nullptr, true, false},
        {"yes, saved", BoxAnswer::Yes, "saved.qls", true, true},
        {"yes, dialog cancelled", BoxAnswer::Yes, nullptr, false, false},
        {"yes, write failed", BoxAnswer::Yes, "missing/saved.qls", false, false},
    };
    for (Command command : {Command::Exit, Command::New, Command::Open}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name + std::string(" for command ") +
                         std::to_string(static_cast<int>(command)));
            fs::remove(dir / "saved.qls");
            bench.boxes.shown.clear();
            // One fixture serves all 15 rounds, so a name left by a successful save must go;
            // untitled, the text needs the save dialog again after Yes.
            bench.ws.currentFileName = UntitledFileName;
            host = ScriptedHost();
            // Assigning a fresh host reset this pointer to null. The commands still refer to the
            // same host object, which was assigned in place.
            host.commands = &commands;
            typeText("a");
            // The Ok is for a box after the question, as when the write to missing/saved.qls
            // fails.
            bench.boxes.answers = {c.answer, BoxAnswer::Ok};
            if (c.saveAs) host.names.push_back((dir / c.saveAs).string());

            switch (command) {
            case Command::Exit: commands.exitProgram(); break;
            case Command::New: commands.newFile(); break;
            case Command::Open: commands.openFile(); break;
            }

            ASSERT_FALSE(bench.boxes.shown.empty());
            EXPECT_EQ(bench.boxes.shown[0].text, "File modified.  Save?");
            EXPECT_EQ(bench.boxes.shown[0].buttons, BoxButtons::YesNoCancel);
            // Each command leaves its own sign of going on: the close was granted, the text was
            // emptied, or the open dialog was the last one asked. That open dialog finds the queue
            // empty and so is cancelled.
            bool wentOn = command == Command::Exit ? host.closed
                          : command == Command::New
                              ? host.bytes.text.empty()
                              : !host.asked.empty() && host.asked.back() == FileForm::Open;
            EXPECT_EQ(wentOn, c.goesOn);
            EXPECT_EQ(fs::exists(dir / "saved.qls"), c.written);
            // A write or a New that went on ends the unsaved state. After No, Open goes on but its
            // dialog is cancelled, so the typed text is still there and still unsaved.
            EXPECT_EQ(commands.isUnsaved(), !c.written && !(c.goesOn && command == Command::New));
        }
    }
}

TEST_F(FileCommandsLogic, ExitAsksOnceAndOnlyAboutUnsavedEdits) {
    commands.exitProgram();
    EXPECT_TRUE(host.closed);
    EXPECT_TRUE(bench.boxes.shown.empty());

    host.closed = false;
    typeText("x");
    bench.ws.source.setModified(false);  // a Scan has read the edit: still not on disk
    bench.boxes.answers = {BoxAnswer::No};
    commands.exitProgram();
    EXPECT_TRUE(host.closed);
    EXPECT_EQ(bench.boxes.shown.size(), 1u);  // the close request that follows asks no more

    host.closed = false;
    host.names.push_back((dir / "x.qls").string());
    commands.saveFile();
    bench.boxes.shown.clear();
    commands.exitProgram();
    EXPECT_TRUE(host.closed);
    EXPECT_TRUE(bench.boxes.shown.empty());
}

TEST_F(FileCommandsLogic, FailedFileOperationsChangeNothing) {
    const std::string named = (dir / "kept.qls").string();
    host.names.push_back(named);
    typeText("kept");
    commands.saveFileAs();
    // From here the disk holds "kept" and the host "edited", so the checks below can tell which of
    // the two a failed command touched.
    typeText("edited");

    const std::string missing = (dir / "missing.qls").string();
    host.names.push_back(missing);
    // No gives up the edits and lets Open reach its dialog; the edited text must still survive
    // when the read fails.
    bench.boxes.answers = {BoxAnswer::No};
    commands.openFile();
    EXPECT_EQ(bench.boxes.shown.back().text,
              "The file " + missing + " could not be read: No such file or directory.");
    EXPECT_EQ(host.bytes.text, "edited");

    const std::string unwritable = (dir / "nowhere" / "new.qls").string();
    host.names.push_back(unwritable);
    commands.saveFileAs();
    EXPECT_EQ(bench.boxes.shown.back().text,
              "The file " + unwritable + " could not be written: No such file or directory.");

    EXPECT_EQ(bench.ws.currentFileName, named);
    EXPECT_EQ(host.caption, "Quillon - KEPT.QLS*");  // the edits are still unsaved
    EXPECT_TRUE(commands.isUnsaved());
    EXPECT_EQ(readFile(named), "kept");
}
