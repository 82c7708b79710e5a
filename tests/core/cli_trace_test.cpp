// quillonc trace and its arguments, run as the real program so that the bytes compared are
// the bytes a user gets.

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <sys/wait.h>

#include "test_files.h"

namespace {

struct Outcome {
    std::string out;
    int status;
};

Outcome quillonc(const std::string& arguments) {
    std::string command = std::string(QUILLON_BINARY_DIR) + "/cli/quillonc " + arguments + " 2>&1";
    Outcome run{{}, -1};
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return run;
    std::array<char, 4096> buffer;
    std::size_t n;
    while ((n = fread(buffer.data(), 1, buffer.size(), pipe)) > 0) run.out.append(buffer.data(), n);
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
    EXPECT_EQ(run.out, each.substr(each.find("== press 3")));
}

TEST(QuillonTrace, ArgumentErrors) {
    struct Case { std::string arguments; int status; std::string start; };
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
        {"trace --help scan", 0, "usage: quillonc trace scan|parse|compile SOURCE [--each]\n"},
        {"trace scan /no/such.qls", 2,
         "quillonc: cannot read /no/such.qls: No such file or directory\n"},
    };
    for (const Case& c : cases) {
        Outcome run = quillonc(c.arguments);
        EXPECT_EQ(run.status, c.status) << c.arguments;
        EXPECT_EQ(run.out.substr(0, c.start.size()), c.start) << c.arguments;
    }
}
