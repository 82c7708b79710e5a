// quillonc trace and its arguments, run as the real program so that the bytes compared are
// the bytes a user gets.

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <array>
#include <cstdio>
#include <sstream>

#include "test_files.h"

namespace {

// Starts the built quillonc through the shell and compares its exit status and output with stored
// traces or with the beginning of a message. The quillonc helper does this for every test and
// merges stderr into stdout, so one string holds both. The trace tests cover single buttons and
// the HTML page, and the replay tests drive the program with a string of keys. Several of them
// lean on the same golden files, so a regenerated trace can affect more than one test.
struct Outcome {
    std::string out;
    int status;
};

// Only the program's path is quoted here. The arguments reach the shell as they are, so a caller
// has to quote them itself: the '' in the replay errors becomes one empty argument.
Outcome quillonc(const std::string& arguments) {
    std::string command =
        shellQuoted(std::string(QUILLON_BINARY_DIR) + "/cli/quillonc") + " " + arguments + " 2>&1";
    // A program cannot exit with -1, so a pipe that never opened fails each check of the status.
    Outcome run{{}, -1};
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return run;
    // Blocks are appended by their byte count, not as C strings, so a zero byte in the output
    // would not cut it short.
    std::array<char, 4096> buffer;
    std::size_t n;
    while ((n = fread(buffer.data(), 1, buffer.size(), pipe)) > 0) run.out.append(buffer.data(), n);
    // pclose waits for the program to end, so it comes after the pipe has been read to its end.
    // Its result is a wait status and has to be unpacked; a program ended by a signal gives -1.
    int status = pclose(pipe);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

}  // namespace

TEST(QuillonTrace, ScanGoldens) {
    for (const char* name : {"scan_ab", "scan_empty"}) {
        Outcome run = quillonc("trace scan " + goldenPath(std::string(name) + ".qls") + " --each");
        EXPECT_EQ(run.status, 0) << name;
        EXPECT_EQ(run.out, readFile(goldenPath(std::string(name) + ".trace"))) << name;
    }
}

TEST(QuillonTrace, WithoutEachPrintsTheLastPressAlone) {
    std::string each = readFile(goldenPath("scan_ab.trace"));
    Outcome run = quillonc("trace scan " + goldenPath("scan_ab.qls"));
    EXPECT_EQ(run.status, 0);
    // The stored trace was made with --each and its last press is the third, so everything from
    // that header on is what the plain command must print. If the header were not found, substr
    // would throw and the test would fail.
    EXPECT_EQ(run.out, each.substr(each.find("== press 3")));
}

TEST(QuillonTrace, ArgumentErrors) {
    struct Case {
        std::string arguments;
        int status;
        // Only the beginning is compared, because a usage text goes on after it. The same text
        // comes with status 0 when --help asks for it and with 2 when no command was given.
        std::string start;
    };
    const Case cases[] = {
        {"--help", 0, "usage: quillonc"},
        {"", 2, "usage: quillonc"},
        {"frobnicate", 2, "quillonc: unknown command 'frobnicate'"},
        {"trace lex " + goldenPath("scan_ab.qls"), 2,
         "quillonc: trace presses scan, parse or compile, not 'lex'\n"},
        {"trace scan", 2, "quillonc: trace needs a button (scan, parse or compile) and a SOURCE\n"},
        {"trace scan " + goldenPath("scan_ab.qls") + " --all", 2,
         "quillonc: unknown option '--all'\n"},
        {"trace scan a b", 2, "quillonc: unexpected argument 'b'\n"},
        {"trace --help scan", 0,
         "usage: quillonc trace scan|parse|compile SOURCE [--each] [--explain] [--html OUT]\n"},
        {"trace scan " + goldenPath("scan_ab.qls") + " --html", 2,
         "quillonc: --html needs a file name\n"},
        {"trace scan " + goldenPath("scan_ab.qls") + " --html /no/such/dir/run.html", 1,
         "quillonc: cannot write /no/such/dir/run.html: No such file or directory\n"},
        {"trace scan /no/such.qls", 2,
         "quillonc: cannot read /no/such.qls: No such file or directory\n"},
    };
    for (const Case& c : cases) {
        Outcome run = quillonc(c.arguments);
        EXPECT_EQ(run.status, c.status) << c.arguments;
        EXPECT_EQ(run.out.substr(0, c.start.size()), c.start) << c.arguments;
    }
}

// ---- quillonc replay ----

// A compilation that fails, its failing step undone and made again, then Backs past the
// start of what is left; a scan undone to the start state, where Back changes nothing.
// A page is shared with a class: it names the source by its file name, not by its folders.
TEST(QuillonTrace, PageNamesTheSourceByItsFileNameAlone) {
    TempDir dir;
    std::string page = (dir.path / "page.html").string();
    // The caption is the file name followed by the button or the keys. Both commands write to the
    // same page, so if the second wrote nothing, the old caption would still be there and fail the
    // title check.
    const std::pair<std::string, std::string> cases[] = {
        {"trace scan " + goldenPath("scan_ab.qls") + " --html " + page, "scan_ab.qls, scan"},
        {"replay " + goldenPath("scan_ab.qls") + " ssb --html " + page, "scan_ab.qls, ssb"},
    };
    for (const auto& [command, caption] : cases) {
        EXPECT_EQ(quillonc(command).status, 0) << command;
        std::string html = readFile(page);
        EXPECT_NE(html.find("<title>Quillon - " + caption + "</title>"), std::string::npos);
        EXPECT_EQ(html.find(QUILLON_SOURCE_DIR), std::string::npos) << command;
    }
}

TEST(QuillonReplay, Goldens) {
    struct Case {
        const char* source;
        // One letter is one step. In the first case the fifteenth c fails, b takes it back, c
        // fails again, three more b go further back and q asks for the quad file. In the second,
        // two s are undone by two b, and the third b finds nothing left.
        std::string keys;
        const char* trace;
    };
    const Case cases[] = {
        {"compile_unknown.qls", std::string(15, 'c') + "bcbbbq", "replay_compile_unknown.trace"},
        {"scan_ab.qls", "ssbbbsq", "replay_scan_ab.trace"},
    };
    for (const Case& c : cases) {
        Outcome run = quillonc("replay " + goldenPath(c.source) + " " + c.keys);
        EXPECT_EQ(run.status, 0) << c.trace;
        EXPECT_EQ(run.out, readFile(goldenPath(c.trace)))
            << "regenerate: quillonc replay tests/golden/" << c.source << ' ' << c.keys
            << " > tests/golden/" << c.trace;
    }
}

// --explain puts one line after each step's header, before its boxes, and changes nothing else.
TEST(QuillonReplay, ExplainAddsALineAfterEachHeader) {
    struct Case {
        const char* source;
        std::string keys;
        const char* trace;
        std::vector<std::string> lines;  // the beginnings of lines in this order in the output
    };
    const Case cases[] = {
        {"compile_unknown.qls",
         std::string(15, 'c') + "bcbbbq",
         "replay_compile_unknown.trace",
         {"== step 15 c",
          std::string("## run {pushaddr} -- pushes the cell of the name ahead, from the Symbol ") +
              "Table, and fails",
          "!! Quillon: Unknown identifier", "== step 16 b",
          "## back -- took back the latest step in effect (run {pushaddr})"}},
        {"scan_ab.qls",
         "ssbbbsq",
         "replay_scan_ab.trace",
         {"== step 5 b", "## back -- nothing is left to take back: nothing changes"}},
    };
    for (const Case& c : cases) {
        Outcome run = quillonc("replay " + goldenPath(c.source) + " " + c.keys + " --explain");
        EXPECT_EQ(run.status, 0) << c.trace;
        std::istringstream lines(run.out);
        std::string without, before;
        std::size_t next = 0;
        // One pass makes three checks. before holds the previous line and is updated after the
        // body has run, so it is still empty at the first line.
        for (std::string line; std::getline(lines, line); before = line) {
            // next moves on only at a match, so the listed beginnings must occur in this order,
            // with other lines allowed between them.
            if (next < c.lines.size() && line.starts_with(c.lines[next])) ++next;
            // The comparison works in both directions: a step header without an explanation fails,
            // and so does an explanation anywhere else.
            EXPECT_EQ(before.starts_with("== step "), line.starts_with("## ")) << line;
            // What is left without the explanations must equal the trace stored for the same keys
            // without --explain. getline drops the line end, so it is put back.
            if (!line.starts_with("## ")) without += line + '\n';
        }
        EXPECT_EQ(next, c.lines.size())
            << "missing: " << c.lines[std::min(next, c.lines.size() - 1)];
        EXPECT_EQ(without, readFile(goldenPath(c.trace)));
    }
}

// The step after a Back of the failing step is the step before the failure, as trace shows it.
TEST(QuillonReplay, BackGivesTheStateBeforeTheFailingPress) {
    std::string trace = readFile(goldenPath("compile_unknown.trace"));
    Outcome run =
        quillonc("replay " + goldenPath("compile_unknown.qls") + " " + std::string(15, 'c') + "b");
    Outcome each = quillonc("trace compile " + goldenPath("compile_unknown.qls") + " --each");
    // Cuts out the lines between a header and the next line that begins with "==". The line end is
    // part of the search, so a header cannot match a longer one that starts the same way.
    auto body = [](const std::string& text, const std::string& header) {
        std::size_t start = text.find(header + '\n') + header.size() + 1;
        return text.substr(start, text.find("\n==", start) - start);
    };
    // Press 15 is the one that fails, so taking it back at step 16 must show the panes as press 14
    // left them.
    EXPECT_EQ(body(run.out, "== step 16 b"), body(each.out, "== press 14"));
    EXPECT_TRUE(run.out.ends_with("== end after 16 steps\n"));
}

// A QuadFile step whose compilation would never end is the last: the output ends there.
TEST(QuillonReplay, QuadFileThatWouldNeverEndEndsTheOutput) {
    TempDir dir;
    // The quad file asked for by q never gets finished from this text, so of the keys sqs only the
    // first s is printed as a step.
    writeFile(dir.path / "round.qls", "program p; begin writeln('{'}) ; writeln ('");
    Outcome run = quillonc("replay " + (dir.path / "round.qls").string() + " sqs");
    // This status is kept apart from the 1 and 2 of ordinary errors.
    EXPECT_EQ(run.status, 3);
    EXPECT_NE(run.out.find("== step 1 s\n"), std::string::npos);
    EXPECT_EQ(run.out.find("== step 2"), std::string::npos);
    EXPECT_TRUE(run.out.ends_with("selection=8,9 modified=0\n== step limit\n")) << run.out;
}

TEST(QuillonReplay, ArgumentErrors) {
    struct Case {
        std::string arguments;
        int status;
        std::string start;
    };
    // clang-format off
    const Case cases[] = {
        {"replay --help", 0, "usage: quillonc replay"},
        {"replay " + goldenPath("scan_ab.qls") + " ss --help", 0, "usage: quillonc replay"},
        {"replay " + goldenPath("scan_ab.qls"), 2, "quillonc: replay needs a SOURCE and its KEYS\n"},
        {"replay " + goldenPath("scan_ab.qls") + " ss more", 2, "quillonc: unexpected argument 'more'\n"},
        {"replay " + goldenPath("scan_ab.qls") + " spx", 2,
         "quillonc: KEYS takes s, p, c, q and b, not 'x'\n"},
        {"replay /no/such.qls sp", 2, "quillonc: cannot read /no/such.qls: No such file or directory\n"},
        {"replay " + goldenPath("scan_ab.qls") + " ''", 0, "== end after 0 steps\n"},
    };
    // clang-format on
    for (const Case& c : cases) {
        // Empty KEYS are valid and give 0 steps, while leaving KEYS out is an error with status 2.
        // --help wins even after a complete source and keys.
        Outcome run = quillonc(c.arguments);
        EXPECT_EQ(run.status, c.status) << c.arguments;
        EXPECT_EQ(run.out.substr(0, c.start.size()), c.start) << c.arguments;
    }
}
