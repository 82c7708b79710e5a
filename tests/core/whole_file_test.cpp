// Writing a file whole or not at all: after every failure the old file is there byte for
// byte and nothing else is in its directory.

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <filesystem>

#include "test_files.h"
#include "whole_file.h"

namespace fs = std::filesystem;

namespace {

// Directory order is unspecified, so the names are sorted before a test compares them with an
// exact list. Every entry is listed, so a leftover temporary file fails that comparison whatever
// its name.
std::vector<std::string> entries(const fs::path& dir) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir)) names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    return names;
}

// The write in a child whose files may not grow past limit bytes, as on a nearly full disk.
std::string writeUnderSizeLimit(const fs::path& path, const std::string& bytes, rlim_t limit) {
    // The write runs in a child because the size limit and the ignored signal hold for a whole
    // process; the test's own later writes keep their normal limits. The pipe brings the reason
    // back.
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) return "no pipe";
    pid_t child = fork();
    if (child == 0) {
        std::signal(SIGXFSZ, SIG_IGN);  // the write then fails with EFBIG instead
        rlimit size{limit, limit};
        setrlimit(RLIMIT_FSIZE, &size);
        std::string reason = writeFileWhole(path.string(), bytes);
        // The size limit applies to regular files and not to pipes, so the reason still gets
        // through.
        ssize_t sent = write(pipeEnds[1], reason.data(), reason.size());
        // _exit skips the exit handlers and stdio buffers copied from the parent, so gtest's
        // pending output is not printed twice.
        _exit(sent == static_cast<ssize_t>(reason.size()) ? 0 : 1);
    }
    // The parent's copy of the write end must be closed before the loop below: while any copy is
    // open, read waits instead of returning 0 at the end.
    close(pipeEnds[1]);
    std::string reason;
    char buffer[256];
    // A successful write sends no bytes, so the loop ends at once and the reason stays empty.
    for (ssize_t n; (n = read(pipeEnds[0], buffer, sizeof buffer)) > 0;)
        reason.append(buffer, static_cast<std::size_t>(n));
    close(pipeEnds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    return reason;
}

}  // namespace

TEST(WholeFile, WritesANewFileAndReplacesAnOldOneKeepingItsPermissions) {
    TempDir dir;
    fs::path path = dir.path / "A.qad";
    EXPECT_EQ(writeFileWhole(path.string(), "first"), "");
    EXPECT_EQ(readFile(path), "first");
    // The mask can only be read by setting another, so it is set to 0 and put back at once.
    mode_t mask = umask(0);
    umask(mask);
    // With a mask of 022, for example, 0666 becomes 0644.
    EXPECT_EQ(fs::status(path).permissions(), static_cast<fs::perms>(0666 & ~mask));

    // Under a mask of 022 a newly made file would get 0644, so finding 0640 after the second write
    // shows that the mode came from the old file.
    fs::permissions(path, static_cast<fs::perms>(0640));
    EXPECT_EQ(writeFileWhole(path.string(), "second"), "");
    EXPECT_EQ(readFile(path), "second");
    EXPECT_EQ(fs::status(path).permissions(), static_cast<fs::perms>(0640));
    EXPECT_EQ(entries(dir.path), std::vector<std::string>{"A.qad"});
}

TEST(WholeFile, WritesThroughASymbolicLinkWhichStays) {
    TempDir dir;
    fs::create_directory(dir.path / "real");
    writeFile(dir.path / "real" / "A.qad", "old");
    // A relative target is resolved from the link's own directory, not from the directory the test
    // runs in.
    fs::create_symlink("real/A.qad", dir.path / "link.qad");
    // The target does not exist yet, so the write has to follow the link and make NEW.qad inside
    // real.
    fs::create_symlink("real/NEW.qad", dir.path / "dangling.qad");
    EXPECT_EQ(writeFileWhole((dir.path / "link.qad").string(), "new"), "");
    EXPECT_EQ(writeFileWhole((dir.path / "dangling.qad").string(), "made"), "");
    // is_symlink looks at the link itself. Renaming a finished file over the link's own path would
    // have left a regular file here.
    EXPECT_TRUE(fs::is_symlink(dir.path / "link.qad"));
    EXPECT_TRUE(fs::is_symlink(dir.path / "dangling.qad"));
    EXPECT_EQ(readFile(dir.path / "real" / "A.qad"), "new");
    EXPECT_EQ(readFile(dir.path / "real" / "NEW.qad"), "made");
    EXPECT_EQ(entries(dir.path / "real"), (std::vector<std::string>{"A.qad", "NEW.qad"}));
}

TEST(WholeFile, AFailedWriteLeavesTheOldFileAndNoTemporaryFile) {
    TempDir dir;
    fs::path path = dir.path / "A.qad";
    // Old and new differ in both length and letter, so a file cut short, partly overwritten or
    // replaced would all show.
    std::string old(3000, 'o');
    writeFile(path, old);
    fs::create_directory(dir.path / "taken.qad");

    // The disk fills after 1000 bytes of the new file.
    EXPECT_EQ(writeUnderSizeLimit(path, std::string(5000, 'n'), 1000), "File too large");
    EXPECT_EQ(writeFileWhole((dir.path / "no" / "B.qad").string(), "x"),
              "No such file or directory");
    EXPECT_EQ(writeFileWhole((dir.path / "taken.qad").string(), "x"), "it is not a regular file");
    EXPECT_EQ(readFile(path), old);
    EXPECT_EQ(entries(dir.path), (std::vector<std::string>{"A.qad", "taken.qad"}));
}

// What a write would meet is told before writing, and nothing is made or changed.
TEST(WholeFile, TellsBeforeWritingWhyAWriteWouldFail) {
    TempDir dir;
    writeFile(dir.path / "A.qad", "old");
    fs::create_directory(dir.path / "taken.qad");
    fs::create_symlink("A.qad", dir.path / "link.qad");
    // An empty reason means that nothing stands in the way, whether the file exists, is new or is
    // reached through a link. /dev/full is refused for being a device, before its lack of space
    // could matter.
    const std::pair<fs::path, std::string> cases[] = {
        {dir.path / "A.qad", ""},
        {dir.path / "new.qad", ""},
        {dir.path / "link.qad", ""},
        {dir.path / "no" / "B.qad", "No such file or directory"},
        {dir.path / "taken.qad", "it is not a regular file"},
        {"/dev/full", "it is not a regular file"},
    };
    for (const auto& [path, reason] : cases)
        EXPECT_EQ(wholeWriteRefusal(path.string()), reason) << path;
    EXPECT_EQ(readFile(dir.path / "A.qad"), "old");
    // new.qad is missing from the list although its case gave no refusal: asking must not create
    // the file.
    EXPECT_EQ(entries(dir.path), (std::vector<std::string>{"A.qad", "link.qad", "taken.qad"}));
}

// Root writes any file, so as root the checks run in a child that has become nobody.
TEST(WholeFile, ARefusedTargetOrDirectoryIsAFailedWrite) {
    TempDir dir;
    fs::path path = dir.path / "A.qad";
    writeFile(path, "old");
    constexpr uid_t Nobody = 65534;
    bool asRoot = geteuid() == 0;
    // Only a file's owner or root may change its mode, so both are handed over while still root;
    // otherwise the child could not set the permissions that check needs.
    if (asRoot &&
        (chown(dir.path.c_str(), Nobody, Nobody) != 0 || chown(path.c_str(), Nobody, Nobody) != 0))
        GTEST_SKIP() << "cannot hand the directory to nobody";
    // Failures are gathered as text because an EXPECT that fails in a forked child is recorded
    // only in the child's memory.
    auto check = [&] {
        std::string failures;
        // The directory is still writable here, so a rename over the read-only file would succeed;
        // the refusal has to come from looking at the file's own permissions.
        fs::permissions(path, fs::perms::owner_read);
        if (wholeWriteRefusal(path.string()) != "Permission denied") failures += "file told ";
        if (writeFileWhole(path.string(), "new") != "Permission denied") failures += "file ";
        // Now the reverse: the file is writable, but its directory (0500) takes no new entry, so
        // no temporary file can be made beside it.
        fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write);
        fs::permissions(dir.path, fs::perms::owner_read | fs::perms::owner_exec);
        if (wholeWriteRefusal(path.string()) != "Permission denied") failures += "dir told ";
        if (writeFileWhole(path.string(), "new") != "Permission denied") failures += "dir ";
        // Full access is restored so that the directory can be emptied and removed afterwards.
        fs::permissions(dir.path, fs::perms::owner_all);
        return failures;
    };
    if (!asRoot) {
        EXPECT_EQ(check(), "");
    } else {
        // The child leaves through _exit, so it does not run the destructor of its copy of dir;
        // the parent still reads the directory below. The group is changed first, since after
        // setuid the process may no longer change it.
        pid_t child = fork();
        if (child == 0)
            _exit(setgid(Nobody) == 0 && setuid(Nobody) == 0 && check().empty() ? 0 : 1);
        int status = 0;
        waitpid(child, &status, 0);
        // A child killed by a signal has no exit status, so WIFEXITED is checked before the code
        // is read.
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    EXPECT_EQ(readFile(path), "old");
    EXPECT_EQ(entries(dir.path), std::vector<std::string>{"A.qad"});
}
