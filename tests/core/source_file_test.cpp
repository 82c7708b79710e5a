/*
 * Checks how source files become editor text and go back to disk, using real files in the system's
 * temporary directory. Reading turns line ends into CR LF, stops at a Ctrl-Z and keeps at most
 * 4999 characters, save for a line break at the limit; flags tell what was left out. Writing keeps
 * the bytes but has the same limit, and reports failure as a text, empty on success.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

#include "source_file.h"
#include "test_files.h"

namespace {

// The prefix is joined to the name as it stands, so a name with slashes, such as
// "no/such/file.qls", leads into a directory that is not expected to exist.
std::string tempPath(const std::string& name) {
    return (std::filesystem::temp_directory_path() / ("quillon_sf_" + name)).string();
}

std::string writeBytes(const std::string& name, const std::string& bytes) {
    std::string path = tempPath(name);
    writeFile(path, bytes);
    return path;
}

}  // namespace

// Exactly 4999 characters are not truncated, and neither are 4999 followed by a Ctrl-Z, since the
// text ends there anyway. A CR LF whose CR is the 4999th character is kept whole, giving 5000. A
// Ctrl-Z as the last byte sets no flag, as nothing follows it. The literals are split after "\x1a"
// because a hex escape would swallow letters such as "C" or "a".
TEST(SourceFile, ReadingRules) {
    struct Case {
        const char* name;
        std::string bytes;
        std::string text;
        bool truncated;
        bool textAfterCtrlZ = false;
    };
    // clang-format off
    const Case cases[] = {
        {"crlf", "a\r\nb", "a\r\nb", false},
        {"lf", "a\nb\n", "a\r\nb\r\n", false},
        {"cr", "a\rb", "a\r\nb", false},
        {"ctrlz", std::string("AB\x1a" "CD", 5), "AB", false, true},
        {"finalz", "AB\x1a", "AB", false},
        {"empty", "", "", false},
        {"leadingz", "\x1a" "abc", "", false, true},
        {"latin1", "caf\xe9", "caf\xe9", false},
        {"long", std::string(5000, 'x'), std::string(4999, 'x'), true},
        {"exact", std::string(4999, 'x'), std::string(4999, 'x'), false},
        {"longz", std::string(4999, 'x') + "\x1a" "yy", std::string(4999, 'x'), false, true},
        {"cutcrlf", std::string(4998, 'x') + "\r\n", std::string(4998, 'x') + "\r\n", false},
    };
    // clang-format on
    for (const Case& c : cases) {
        SourceFileText file = readSourceFile(writeBytes(c.name, c.bytes));
        EXPECT_TRUE(file.ok) << c.name;
        EXPECT_EQ(file.text, c.text) << c.name;
        EXPECT_EQ(file.truncated, c.truncated) << c.name;
        EXPECT_EQ(file.textAfterCtrlZ, c.textAfterCtrlZ) << c.name;
    }
}

TEST(SourceFile, MissingFileGivesTheSystemsReason) {
    SourceFileText file = readSourceFile(tempPath("no/such/file.qls"));
    EXPECT_FALSE(file.ok);
    EXPECT_EQ(file.error, "No such file or directory");
}

TEST(SourceFile, WritesBytesAsTheyAreAndReportsFailures) {
    std::string path = tempPath("written.qls");
    EXPECT_EQ(writeSourceFile(path, "a\r\nb"), "");
    EXPECT_EQ(readFile(path), "a\r\nb");
    EXPECT_EQ(writeSourceFile(path, ""), "");
    EXPECT_EQ(readFile(path), "");
    // Too long a text is cut to 4999 bytes and still counts as success; the caller is not told.
    EXPECT_EQ(writeSourceFile(path, std::string(6000, 'y')), "");
    EXPECT_EQ(readFile(path).size(), 4999u);
    // The device is refused for what it is, so the error is not that of a full disk.
    EXPECT_EQ(writeSourceFile("/dev/full", "abc"), "it is not a regular file");
    EXPECT_EQ(writeSourceFile(tempPath("no/such/dir.qls"), "abc"), "No such file or directory");
}
