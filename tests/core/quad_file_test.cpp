// The quad file: its name beside the source, its bytes, the two phases of the QuadFile
// command, and failed writes that leave the workspace as it was.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "fakes.h"
#include "press.h"
#include "quad_file.h"
#include "source_file.h"
#include "test_files.h"

namespace fs = std::filesystem;

namespace {

using Lines = std::vector<std::string>;

// These tests press QuadFile on small programs and compare the file on disk, the message boxes and
// the workspace with what each press should leave. The first press normally compiles and a later
// one writes, so most tests press once, take a snapshot of the workspace and press again. Files go
// into a temporary directory, where an empty directory or unchanged bytes show that nothing was
// written.
std::string smallSource() {
    return readSourceFile(std::string(QUILLON_SOURCE_DIR) + "/examples/small.qls").text;
}

// What a write must leave alone.
Lines state(const Workspace& ws) {
    // Each pane begins with a line holding its selected index, so a moved selection or a line that
    // changed panes shows up as a difference. Step mode and status come last, which lets a test
    // replace that one entry when only the status should change.
    Lines all;
    for (const Pane* pane : {&ws.parseStack, &ws.dataStack, &ws.symbolTable, &ws.quads,
                             &ws.integerMemory, &ws.stringMemory, &ws.tokenHistory}) {
        all.push_back("-- " + std::to_string(pane->selectedIndex()));
        for (const std::string& line : linesOf(*pane)) all.push_back(line);
    }
    all.push_back(std::to_string(static_cast<int>(ws.stepMode)) + " " + ws.status.text());
    return all;
}

}  // namespace

TEST(QuadFileName, KeepsDirectoryAndCaseAndUpperCasesTheWholeName) {
    struct Case {
        std::string source, path, shown;
    };
    // The name is cut at the first dot after the last slash: a.b.qls gives A, while the dot in
    // dir.x is left alone and prog needs no extension. The path keeps a lower-case .qad, and only
    // the shown name has it in capitals.
    const Case cases[] = {
        {"/w/demo.qls", "/w/DEMO.qad", "DEMO.QAD"},
        {"/a.b.qls", "/A.qad", "A.QAD"},
        {"longname_more.qls", "LONGNAME_MORE.qad", "LONGNAME_MORE.QAD"},
        {"dir.x/prog", "dir.x/PROG.qad", "PROG.QAD"},
        {"rel/Sub/MiXed.QLS", "rel/Sub/MIXED.qad", "MIXED.QAD"},
        {"./demo.qls", "./DEMO.qad", "DEMO.QAD"},
        {"/w/d\xe9mo2.qls", "/w/D\xe9MO2.qad", "D\xe9MO2.QAD"},  // ASCII letters only
    };
    for (const Case& c : cases) {
        QuadFileName name = quadFileName(c.source);
        EXPECT_EQ(name.path, c.path) << c.source;
        EXPECT_EQ(name.shown, c.shown) << c.source;
    }
}

TEST(QuadFileText, SectionsWithoutStringsAndANegativeCell) {
    // 40000 does not fit a signed 16-bit cell and wraps to 40000 - 65536 = -25536. Cell 0 is x and
    // cell 1 the literal, so the assignment reads := 1 0 0. The Strings heading is written even
    // with nothing under it.
    Session b("program p; var x : integer; begin x := 40000; end.");
    compileAll(b.ws);
    EXPECT_EQ(quadFileText(b.ws),
              "Integers:\r\n 0\r\n -25536\r\nStrings:\r\nQuads:\r\n := 1 0 0\r\n end 0 0 0\r\n");
}

TEST(WriteQuadFile, FirstPressCompilesSecondWritesTheSmallProgram) {
    TempDir dir;
    Session b(smallSource());
    b.ws.currentFileName = (dir.path / "small.qls").string();
    fs::path written = dir.path / "SMALL.qad";

    press(b.ws, Button::QuadFile);
    ASSERT_EQ(b.boxes.shown.size(), 1u);
    EXPECT_EQ(b.boxes.shown[0].text, "Compile Successful");
    EXPECT_FALSE(fs::exists(written));
    EXPECT_EQ(b.ws.status.text(), "");

    // Taken after the compilation and before the write, so any change the write makes to the panes
    // will show.
    Lines compiled = state(b.ws);
    press(b.ws, Button::QuadFile);
    EXPECT_EQ(b.boxes.shown.size(), 1u);
    EXPECT_EQ(b.ws.status.text(), "Quad file: SMALL.QAD");
    std::string text = readFile(written);
    EXPECT_EQ(text, readFile(goldenPath("small.qad")));
    // Equal counts of both characters fit thirteen lines that each end in CR LF.
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 13);
    EXPECT_EQ(std::count(text.begin(), text.end(), '\r'), 13);
    // The last entry is step mode, a blank and the status, so this allows the new status text and
    // no other change.
    compiled.back() = "0 Quad file: SMALL.QAD";
    EXPECT_EQ(state(b.ws), compiled);

    // Every further press writes the file again.
    fs::remove(written);
    // The file was removed first, so finding it again proves that this press wrote it.
    press(b.ws, Button::QuadFile);
    EXPECT_EQ(readFile(written), text);
}

TEST(WriteQuadFile, UntitledSourceAsksToSaveOnTheSecondPress) {
    Session b(smallSource());
    // The missing file name does not matter yet: the first press only compiles, and the name is
    // needed when writing.
    press(b.ws, Button::QuadFile);
    ASSERT_EQ(b.boxes.shown.size(), 1u);
    EXPECT_EQ(b.boxes.shown[0].text, "Compile Successful");
    Lines compiled = state(b.ws);
    press(b.ws, Button::QuadFile);
    ASSERT_EQ(b.boxes.shown.size(), 2u);
    EXPECT_EQ(b.boxes.shown[1].text, "Save source file first");
    EXPECT_EQ(b.boxes.shown[1].title, "Quillon");
    EXPECT_EQ(b.boxes.shown[1].icon, BoxIcon::Exclamation);
    EXPECT_EQ(b.boxes.shown[1].buttons, BoxButtons::Ok);
    EXPECT_EQ(state(b.ws), compiled);
}

TEST(WriteQuadFile, AfterAFailedCompilationItCompilesAgain) {
    TempDir dir;
    // The semicolon after p is missing, so parsing fails. The second press must report the error
    // again instead of writing what the failed run left in the panes.
    Session b("program p begin end.");
    b.ws.currentFileName = (dir.path / "bad.qls").string();
    press(b.ws, Button::QuadFile);
    press(b.ws, Button::QuadFile);
    ASSERT_EQ(b.boxes.shown.size(), 2u);
    EXPECT_EQ(b.boxes.shown[1].text, "Parse Error");
    EXPECT_TRUE(fs::is_empty(dir.path));
}

// A press in the middle of a compilation, or after an edit since it ended, finishes or redoes
// the compilation and writes nothing: the file only ever holds a finished compilation of the
// text as it stands.
TEST(WriteQuadFile, CompilesFirstUnlessThePanesHoldAFinishedCompilationOfTheText) {
    TempDir dir;
    Session b(smallSource());
    b.ws.currentFileName = (dir.path / "small.qls").string();
    while (b.ws.integerMemory.lineCount() == 0) press(b.ws, Button::Compile);
    // The loop above stopped partway, as soon as integer memory had a line. This press runs the
    // rest of that compilation and stops there, leaving the write to the next one.
    EXPECT_EQ(press(b.ws, Button::QuadFile), Outcome::Succeeded);
    ASSERT_EQ(b.boxes.shown.size(), 1u);
    EXPECT_EQ(b.boxes.shown[0].text, "Compile Successful");
    EXPECT_TRUE(fs::is_empty(dir.path));
    EXPECT_EQ(press(b.ws, Button::QuadFile), Outcome::Written);
    std::string written = readFile(dir.path / "SMALL.qad");
    EXPECT_EQ(written, readFile(goldenPath("small.qad")));

    b.source.edit(smallSource() + " ");  // harmless, yet not the text compiled
    EXPECT_EQ(press(b.ws, Button::QuadFile), Outcome::Succeeded);
    EXPECT_EQ(b.boxes.shown.back().text, "Compile Successful");
    b.source.edit("program broken");
    EXPECT_EQ(press(b.ws, Button::QuadFile), Outcome::Failed);
    EXPECT_EQ(b.boxes.shown.back().text, "Parse Error");
    // The failed compilation leaves the file from the earlier write untouched.
    EXPECT_EQ(readFile(dir.path / "SMALL.qad"), written);

    // An edit in the middle of a compilation: QuadFile starts it afresh on the new text.
    b.source.edit(smallSource());
    while (b.ws.integerMemory.lineCount() == 0) press(b.ws, Button::Compile);
    b.source.edit("program broken");
    // Failure shows that the new text was compiled: carrying on with the old, valid text would
    // have succeeded.
    EXPECT_EQ(press(b.ws, Button::QuadFile), Outcome::Failed);
    EXPECT_EQ(readFile(dir.path / "SMALL.qad"), written);
}

TEST(WriteQuadFile, RefusesAQuadFileThatIsTheSourceItself) {
    TempDir dir;
    // T is already in capitals and the extension is .qad, so the derived quad file name equals the
    // source path, and writing would destroy the program.
    fs::path source = dir.path / "T.qad";
    writeFile(source, smallSource());
    Session b(smallSource());
    b.ws.currentFileName = source.string();
    press(b.ws, Button::QuadFile);
    EXPECT_EQ(press(b.ws, Button::QuadFile), Outcome::Failed);
    ASSERT_EQ(b.boxes.shown.size(), 2u);
    EXPECT_NE(b.boxes.shown[1].text.find("source file itself"), std::string::npos);
    EXPECT_EQ(readFile(source), smallSource());
    EXPECT_EQ(b.ws.status.text(), "");
}

TEST(WriteQuadFile, AFailedWriteNamesTheFileAndLeavesTheWorkspace) {
    TempDir dir;
    // The link leads to a device, so opening it could work and only the writing fail. The expected
    // reason is the file's kind, which means it is refused on that ground. The directory below
    // takes the other name in the same way.
    fs::create_symlink("/dev/full", dir.path / "DEVICE.qad");
    fs::create_directory(dir.path / "TAKEN.qad");
    struct Case {
        std::string source, file, reason;
    };
    const Case cases[] = {
        {"/nonexistent-quillon-dir/demo.qls", "/nonexistent-quillon-dir/DEMO.qad",
         "No such file or directory"},
        {(dir.path / "device.qls").string(), (dir.path / "DEVICE.qad").string(),
         "it is not a regular file"},
        {(dir.path / "taken.qls").string(), (dir.path / "TAKEN.qad").string(),
         "it is not a regular file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.source);
        Session b(smallSource());
        b.ws.currentFileName = c.source;
        // Compiling succeeds even with an unusable target, so the snapshot holds a finished
        // compilation and the second box comes from the write.
        press(b.ws, Button::QuadFile);
        Lines compiled = state(b.ws);
        press(b.ws, Button::QuadFile);
        ASSERT_EQ(b.boxes.shown.size(), 2u);
        const ShownBox& box = b.boxes.shown[1];
        EXPECT_NE(box.text.find(c.file), std::string::npos) << box.text;
        EXPECT_NE(box.text.find(c.reason), std::string::npos) << box.text;
        EXPECT_EQ(box.title, "Quillon");
        EXPECT_EQ(box.icon, BoxIcon::Exclamation);
        EXPECT_EQ(state(b.ws), compiled);
        EXPECT_EQ(b.ws.currentFileName, c.source);
    }
}
