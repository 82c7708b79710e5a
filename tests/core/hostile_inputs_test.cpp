// The inputs that once crashed quillonc, ate its memory or lost a file, each run as the real
// program in a child held to 200 MB of address space: the exit status, the one-line message,
// the peak memory, and every file of the directory left byte for byte as it was.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <map>

#include "test_files.h"

namespace fs = std::filesystem;

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool Sanitized = true;  // the sanitizers' shadow memory does not fit the bounds
#else
constexpr bool Sanitized = false;
#endif

// As a number of bytes this is 200 * 1,048,576 = 209,715,200. It serves twice: as the child's
// address-space limit and, shifted down to kilobytes, as the bound on its measured peak.
constexpr rlim_t MemoryBound = 200u << 20;
constexpr rlim_t CpuSeconds = 20;  // generous: the figure to meet is 5 s

// What the parent learns of one finished child. A stream sent to a path of the case's own is not
// read back, so its string here stays empty.
struct ChildRun {
    int status = -1;
    std::string out, err;
    long peakKilobytes = 0;
};

struct Child {
    // The arguments after the program name; quillonc() puts the program's path in front of them.
    std::vector<std::string> args;
    std::string input;     // standard input
    std::string output;    // standard output; empty: captured
    // In bytes, for each file the child writes, the captured stdout and stderr included, since
    // those are regular files too. It has no default, so a case states it; errors has one and may
    // be left out.
    rlim_t fileSizeLimit;  // 0: none
    std::string errors{};  // standard error; empty: captured
};

// Runs the program once and waits for it to end. The captured streams go to files in scratch,
// which are truncated at each run, so nothing of an earlier run shows in a later one. Scratch must
// lie outside the directory being compared, or these files would count as changes.
ChildRun quillonc(const Child& child, const fs::path& scratch) {
    fs::path outPath = child.output.empty() ? scratch / "stdout" : fs::path(child.output);
    fs::path errPath = child.errors.empty() ? scratch / "stderr" : fs::path(child.errors);
    pid_t pid = fork();
    if (pid == 0) {
        // Puts a file in place of one of the child's standard streams. Failure ends the child with
        // 120, and a failed execv with 121, so neither can pass for the 0 to 3 that the cases
        // expect. _exit is used because exit would flush the stdio buffers copied from the test
        // process and print their text twice.
        auto redirect = [](const fs::path& path, int flags, int fd) {
            int opened = open(path.c_str(), flags, 0644);
            if (opened < 0 || dup2(opened, fd) < 0) _exit(120);
            close(opened);
        };
        redirect(child.input, O_RDONLY, 0);
        redirect(outPath, O_WRONLY | O_CREAT | O_TRUNC, 1);
        redirect(errPath, O_WRONLY | O_CREAT | O_TRUNC, 2);
        // Limits set after fork bind the child alone and stay in force across execv, so the test
        // process keeps its own. This one counts processor time; a child that uses it up is killed
        // by a signal and comes back as 128 or more.
        rlimit cpu{CpuSeconds, CpuSeconds};
        setrlimit(RLIMIT_CPU, &cpu);
        if (!Sanitized) {
            rlimit memory{MemoryBound, MemoryBound};
            setrlimit(RLIMIT_AS, &memory);
        }
        if (child.fileSizeLimit) {
            // An ignored signal stays ignored across execv, whereas a handler would be reset. With
            // the default action the signal would kill the program before it could print its "File
            // too large" message.
            std::signal(SIGXFSZ, SIG_IGN);  // a write past the limit then fails with EFBIG
            rlimit size{child.fileSizeLimit, child.fileSizeLimit};
            setrlimit(RLIMIT_FSIZE, &size);
        }
        std::string program = std::string(QUILLON_BINARY_DIR) + "/cli/quillonc";
        std::vector<char*> argv{program.data()};
        // execv wants pointers to writable characters, so the arguments are copied out of the
        // const Child. The copies must not be resized or moved once argv points into them.
        std::vector<std::string> args = child.args;
        for (std::string& arg : args) argv.push_back(arg.data());
        argv.push_back(nullptr);
        execv(program.c_str(), argv.data());
        _exit(121);
    }
    ChildRun run;
    int status = 0;
    rusage usage{};
    // wait4 gives the resource usage of this one child. getrusage with RUSAGE_CHILDREN would give
    // the largest peak of all the children so far, and one heavy case would spoil the later ones.
    wait4(pid, &status, 0, &usage);
    // A death by signal is given as the shell gives it: signal 11 becomes 139.
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    run.peakKilobytes = usage.ru_maxrss;
    // Read after the wait, when the file is complete. A stream sent elsewhere must not be read:
    // /dev/full, for one, yields zero bytes without end.
    if (child.output.empty()) run.out = readFile(outPath);
    if (child.errors.empty()) run.err = readFile(errPath);
    return run;
}

// A snapshot of a directory tree, keyed by relative path, that can be compared with ==. A file
// added, removed, changed or turned into another kind of entry makes two snapshots differ.
std::map<std::string, std::string> contents(const fs::path& dir) {
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(dir)) {
        std::string name = entry.path().lexically_relative(dir).string();
        // Links come first because is_regular_file follows them: alias.qls would otherwise be
        // recorded as a copy of victim.qls, and its replacement by a real file with the same bytes
        // would go unseen. Pipes and directories get a fixed mark, since opening a pipe that has
        // no writer would block.
        if (entry.is_symlink())
            files[name] = "-> " + fs::read_symlink(entry.path()).string();
        else if (entry.is_regular_file())
            files[name] = readFile(entry.path());
        else
            files[name] = "(not a file)";
    }
    return files;
}

}  // namespace

TEST(HostileInputs, EachGivesItsMessageAndStatusWithinBoundsAndLeavesTheFiles) {
    // The first directory holds the inputs and is compared after each run; the second takes the
    // captured streams and the output files that cases name outside the first.
    TempDir work, scratch;
    const fs::path& dir = work.path;
    auto at = [&](const std::string& name) { return (dir / name).string(); };
    std::string demo = readFile(std::string(QUILLON_SOURCE_DIR) + "/examples/demo.qls");
    writeFile(dir / "demo.qls", demo);
    writeFile(dir / "victim.qls", demo);
    // A source already named as a quad file: compiled without -o, its output name would be its
    // own.
    writeFile(dir / "T.qad", demo);
    // The file that compiling demo.qls would replace. Under the limit of 100 bytes the write
    // fails, and these old contents must survive; old.html plays the same part for the web page.
    writeFile(dir / "DEMO.qad", "the previous quad file\r\n");
    writeFile(dir / "old.html", "the previous page\n");
    fs::create_symlink("victim.qls", dir / "alias.qls");
    fs::create_directory(dir / "adir");
    mkfifo(at("pipe").c_str(), 0644);
    // Adding 0 leaves n at 0, so the condition n < 5 stays true.
    writeFile(dir / "endless.qls",
              "program endless; var n : integer; begin n := 0; while n < 5 do n := n + 0; enddo; "
              "end.");
    writeFile(dir / "loop.qls", "program p; } { x");
    // The text before the x's is 15 characters long, so the file has exactly 4999, the most that
    // is read of a source.
    writeFile(dir / "loop4999.qls", "program p; } { " + std::string(4999 - 15, 'x'));
    // Its last string goes round the end of the text, back to the first quote, for ever.
    writeFile(dir / "round.qls", "program p; begin writeln('{'}) ; writeln ('");
    std::string cells;
    // Each cell is 4 bytes, so 1,310,720 of them make 5 MB, past the 4 MB bound.
    for (int i = 0; i < (5 << 20) / 4; ++i) cells += " 0\r\n";
    writeFile(dir / "huge.qad", "Integers:\r\n" + cells);
    writeFile(dir / "wide.qad", "Integers:\r\n " + std::string(2000, '1') + "\r\n");
    // A whole parse of the largest example, then Parse (a new run) and Back again and again:
    // each Back brings the whole parse back into the page.
    std::string parseAndBack = std::string(5010, 'p');
    for (int i = 0; i < 1000; ++i) parseAndBack += "pb";

    struct Case {
        Child child;
        int status;
        // Compared in full, so it must stay empty for a case that sends stderr to a path of its
        // own.
        std::string err;  // the whole of stderr
        // An empty string here checks nothing, as every output starts with it.
        std::string out;  // the start of stdout
    };
    // Each entry gives the child's arguments, input, output and size limit, sometimes its stderr,
    // then the expected status, stderr and start of stdout. The caret lines are counted by hand:
    // for /dev/zero the excerpt is "..." and 60 question marks, so 63 spaces put the caret just
    // past it, at column 5000.
    const Case cases[] = {
        {{{"run", at("adir")}, "/dev/null", "", 0},
         2,
         "quillonc: cannot read " + at("adir") + ": it is a directory\n",
         ""},
        {{{"run", "/dev/zero"}, "/dev/null", "", 0},
         2,
         "quillonc: cannot read /dev/zero: it is not a plain file (a pipe or a device)\n",
         ""},
        {{{"run", at("pipe")}, "/dev/null", "", 0},
         2,
         "quillonc: cannot read " + at("pipe") + ": it is not a plain file (a pipe or a device)\n",
         ""},
        {{{"run", at("demo.qls")}, "/dev/zero", "", 0},
         1,
         at("demo.qls") +
             ":9:1: run-time error: readln: input line too long (quad 3: readln 2 3 2)\n"
             "    9 | readln ( a [ i ] );\n"
             "      | ^\n",
         ""},
        {{{"run", at("huge.qad")}, "/dev/null", "", 0},
         1,
         at("huge.qad") + ": the file is larger than 4 MB, far more than a quad file holds\n",
         ""},
        {{{"run", at("wide.qad")}, "/dev/null", "", 0},
         1,
         at("wide.qad") +
             ":2: the line is longer than 1000 bytes, far more than a quad file's lines\n",
         ""},
        {{{"trace", "scan", at("loop.qls")}, "/dev/null", "", 0}, 3, "", "== step limit\n"},
        {{{"trace", "scan", at("loop4999.qls"), "--each"}, "/dev/null", "", 0},
         3,
         "",
         "== press 1\n"},
        {{{"trace", "compile", at("loop4999.qls")}, "/dev/null", "", 0}, 0, "", "== press "},
        {{{"compile", at("victim.qls"), "-o", at("victim.qls")}, "/dev/null", "", 0},
         1,
         "quillonc: the quad file " + at("victim.qls") + " is the source " + at("victim.qls") +
             " itself; nothing was written\n",
         ""},
        {{{"compile", at("alias.qls"), "-o", (dir / "adir" / ".." / "victim.qls").string()},
          "/dev/null",
          "",
          0},
         1,
         "quillonc: the quad file " + (dir / "adir" / ".." / "victim.qls").string() +
             " is the source " + at("alias.qls") + " itself; nothing was written\n",
         ""},
        {{{"compile", at("T.qad")}, "/dev/null", "", 0},
         1,
         "quillonc: the quad file " + at("T.qad") + " is the source " + at("T.qad") +
             " itself; nothing was written\n",
         ""},
        {{{"compile", "/dev/zero"}, "/dev/null", "", 0},
         2,
         "quillonc: /dev/zero is not a plain file; name the quad file with -o OUT\n",
         ""},
        {{{"compile", at("demo.qls")}, "/dev/null", "", 100},
         1,
         "quillonc: cannot write " + at("DEMO.qad") + ": File too large\n",
         ""},
        {{{"compile", "/dev/zero", "-o", (scratch.path / "zero.qad").string()}, "/dev/null", "", 0},
         1,
         "/dev/zero: warning: only the first 4999 characters are read; the rest of the file is "
         "not compiled\n/dev/zero:1:5000: Parse Error: expected \"program\", found the end of the "
         "text\n    1 | ..." +
             std::string(60, '?') + "\n      | " + std::string(63, ' ') + "^\n",
         ""},
        {{{"compile", at("demo.qls"), "-o", (scratch.path / "out.qad").string()},
          "/dev/null",
          "/dev/full",
          0},
         1,
         "quillonc: cannot write the output: No space left on device\n",
         ""},
        {{{"trace", "compile", at("demo.qls"), "--html",
           (dir / "adir" / ".." / "demo.qls").string()},
          "/dev/null",
          "",
          0},
         1,
         "quillonc: the web page " + (dir / "adir" / ".." / "demo.qls").string() +
             " is the source " + at("demo.qls") + " itself; nothing was written\n",
         ""},
        {{{"replay", at("alias.qls"), "pp", "--html", at("victim.qls")}, "/dev/null", "", 0},
         1,
         "quillonc: the web page " + at("victim.qls") + " is the source " + at("alias.qls") +
             " itself; nothing was written\n",
         ""},
        // The dump fits under the limit; the page does not.
        {{{"trace", "compile", at("demo.qls"), "--html", at("old.html")}, "/dev/null", "", 20000},
         1,
         "quillonc: cannot write " + at("old.html") + ": File too large\n",
         "== press "},
        {{{"replay", std::string(QUILLON_SOURCE_DIR) + "/examples/large_4999.qls", parseAndBack,
           "--html", (scratch.path / "large.html").string()},
          "/dev/null",
          "/dev/null",
          0},
         0,
         "",
         ""},
        {{{"trace", "compile", at("demo.qls"), "--each"}, "/dev/null", "/dev/full", 0},
         1,
         "quillonc: cannot write the output: No space left on device\n",
         ""},
        {{{"compile", at("round.qls")}, "/dev/null", "", 0},
         3,
         at("round.qls") + ": step limit: the compilation would never end\n",
         ""},
        {{{"run", at("round.qls")}, "/dev/null", "", 0},
         3,
         at("round.qls") + ": step limit: the compilation would never end\n",
         ""},
        {{{"replay", at("round.qls"), "sqs"}, "/dev/null", "", 0}, 3, "", "== step 1 s\n"},
        {{{"run", at("endless.qls"), "--max-steps", "99999999999999999999999"}, "/dev/null", "", 0},
         2,
         "quillonc: --max-steps '99999999999999999999999' is too large; the largest is "
         "9223372036854775807\n",
         ""},
        // stderr full: a run that would go on to its step limit stops at its first trace line.
        {{{"run", at("endless.qls"), "--trace"}, "/dev/null", "", 0, "/dev/full"}, 1, "", ""},
    };
    // Taken once, when all the inputs exist and before the first run. No case may leave a change
    // here, so a new case that writes a file successfully must name it in scratch.
    const auto before = contents(dir);
    for (const Case& c : cases) {
        std::string line;
        for (const std::string& arg : c.child.args) line += arg + ' ';
        // The checks below let the loop go on after a failure, so the command line is attached to
        // tell which case failed.
        SCOPED_TRACE(line + "< " + c.child.input);
        ChildRun run = quillonc(c.child, scratch.path);
        EXPECT_EQ(run.status, c.status);
        EXPECT_EQ(run.err, c.err);
        EXPECT_EQ(run.out.substr(0, c.out.size()), c.out);
        if (!Sanitized) {
            // The peak comes in kilobytes on Linux, so the bound is brought to 204,800.
            EXPECT_LT(run.peakKilobytes, static_cast<long>(MemoryBound >> 10));
        }
        // Checked after each run and not once at the end, so that the first failure names the
        // command that touched a file.
        EXPECT_EQ(contents(dir), before);
    }
}
