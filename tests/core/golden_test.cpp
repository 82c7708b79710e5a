// Whole runs of quillonc trace compared with stored traces in tests/golden. The command runs in
// this process; a mismatch names the first line that differs.

#include <gtest/gtest.h>

#include <sstream>

#include "commands.h"
#include "test_files.h"

namespace {

std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

std::string trace(const Arguments& args) {
    std::ostringstream out, err;
    EXPECT_EQ(traceCommand(args, out, err), 0) << err.str();
    return out.str();
}

// Equal texts, or the first differing line with its number, for a readable failure.
::testing::AssertionResult sameTrace(const std::string& expected, const std::string& actual) {
    if (expected == actual) return ::testing::AssertionSuccess();
    std::vector<std::string> e = linesOf(expected), a = linesOf(actual);
    std::size_t i = 0;
    while (i < e.size() && i < a.size() && e[i] == a[i]) ++i;
    return ::testing::AssertionFailure()
           << "first difference at line " << i + 1
           << "\n  expected: " << (i < e.size() ? e[i] : "(end of text)")
           << "\n  actual:   " << (i < a.size() ? a[i] : "(end of text)");
}

}  // namespace

// ---- quillonc trace parse ----

namespace {

struct PressDump {
    std::vector<std::string> boxes;
    std::vector<std::string> parseStack;
};

std::vector<PressDump> pressesOf(const std::string& trace) {
    std::vector<PressDump> presses;
    bool inStack = false;
    for (const std::string& line : linesOf(trace)) {
        if (line.starts_with("== press ")) presses.emplace_back();
        if (line.starts_with("== ") || line.starts_with("-- ")) {
            inStack = line.starts_with("-- Parse Stack ");
            continue;
        }
        if (line.starts_with("!! "))
            presses.back().boxes.push_back(line);
        else if (inStack)
            presses.back().parseStack.push_back(line);
    }
    return presses;
}

}  // namespace

TEST(ParseTrace, MinimalProgram) {
    std::string expected = readFile(goldenPath("parse_minimal.trace"));
    std::string each = trace({"parse", goldenPath("parse_minimal.qls"), "--each"});
    EXPECT_TRUE(sameTrace(expected, each))
        << "\nregenerate: quillonc trace parse tests/golden/parse_minimal.qls --each"
           " > tests/golden/parse_minimal.trace";

    // The stored trace itself: the top line before each press from the second on, and the one
    // box in the last press.
    std::vector<PressDump> presses = pressesOf(expected);
    ASSERT_EQ(presses.size(), 16u);
    const char* tops[] = {"PROGRAM",   "program", "_identifier", ";",       "DECLS",
                          "CONST_SEC", "Epsilon", "VAR_SEC",     "Epsilon", "begin",
                          "EXECS",     "Epsilon", "end",         ".",       "_endfile"};
    for (std::size_t i = 0; i < std::size(tops); ++i) {
        ASSERT_FALSE(presses[i].parseStack.empty()) << "press " << i + 1;
        EXPECT_EQ(presses[i].parseStack.back(), tops[i]) << "after press " << i + 1;
        EXPECT_TRUE(presses[i].boxes.empty()) << "press " << i + 1;
    }
    EXPECT_EQ(presses[15].boxes, std::vector<std::string>{"!! Quillon: Parse Successful"});
    EXPECT_TRUE(presses[15].parseStack.empty());
    EXPECT_TRUE(expected.ends_with("== end after 16 presses\n"));
}

TEST(ParseTrace, WithoutEachPrintsTheLastPressAlone) {
    std::string each = trace({"parse", goldenPath("parse_minimal.qls"), "--each"});
    std::string last = trace({"parse", goldenPath("parse_minimal.qls")});
    EXPECT_TRUE(sameTrace(each.substr(each.find("== press 16\n")), last));
}

TEST(ParseTrace, CommentsAreShownAndPassedOver) {
    std::string expected = readFile(goldenPath("parse_comments.trace"));
    std::string each = trace({"parse", goldenPath("parse_comments.qls"), "--each"});
    EXPECT_TRUE(sameTrace(expected, each))
        << "\nregenerate: quillonc trace parse tests/golden/parse_comments.qls --each"
           " > tests/golden/parse_comments.trace";
    // The same presses as without the comments, which the Token History shows as tokens.
    std::vector<PressDump> commented = pressesOf(expected);
    std::vector<PressDump> plain = pressesOf(readFile(goldenPath("parse_minimal.trace")));
    ASSERT_EQ(commented.size(), plain.size());
    for (std::size_t i = 0; i < plain.size(); ++i) {
        EXPECT_EQ(commented[i].parseStack, plain[i].parseStack) << "press " << i + 1;
        EXPECT_EQ(commented[i].boxes, plain[i].boxes) << "press " << i + 1;
    }
    EXPECT_NE(expected.find("\n_comment: {\n_identifier: p\n_punct: ;\n"
                            "_comment: {\n_identifier: begin\n"),
              std::string::npos);
}

// ---- quillonc trace --explain ----

namespace {

// The headers and the explanation lines of a trace, as the stored .explain files hold them.
std::string headersAndExplanations(const std::string& trace) {
    std::string kept;
    for (const std::string& line : linesOf(trace))
        if (line.starts_with("== ") || line.starts_with("## ")) kept += line + '\n';
    return kept;
}

std::string withoutExplanations(const std::string& trace) {
    std::string kept;
    for (const std::string& line : linesOf(trace))
        if (!line.starts_with("## ")) kept += line + '\n';
    return kept;
}

}  // namespace

// The worked example explained press by press in each mode; the rest of the trace is the
// trace without --explain, byte for byte.
TEST(ExplainTrace, TheWorkedExampleInEachMode) {
    std::string source = std::string(QUILLON_SOURCE_DIR) + "/examples/demo.qls";
    for (const char* mode : {"scan", "parse", "compile"}) {
        std::string golden = std::string("demo_") + mode + ".explain";
        std::string explained = trace({mode, source, "--each", "--explain"});
        EXPECT_TRUE(sameTrace(readFile(goldenPath(golden)), headersAndExplanations(explained)))
            << "\nregenerate: quillonc trace " << mode
            << " examples/demo.qls --each --explain | grep -E '^(==|##) ' > tests/golden/"
            << golden;
        EXPECT_EQ(withoutExplanations(explained), trace({mode, source, "--each"})) << mode;
    }
}

// ---- quillonc tree ----

TEST(TreeOutput, MatchesTheStoredTrees) {
    struct Case {
        const char* source;  // under the source directory
        const char* tree;    // in tests/golden
        bool compile;
    };
    // clang-format off
    const Case cases[] = {
        {"examples/demo.qls", "demo_parse.tree", false},
        {"examples/demo.qls", "demo_compile.tree", true},
        {"tests/golden/parse_minimal.qls", "parse_minimal.tree", false},      // empty productions
        {"tests/golden/tree_missing_period.qls", "tree_missing_period.tree", false},  // "." != " "
    };
    // clang-format on
    for (const Case& c : cases) {
        std::string source = std::string(QUILLON_SOURCE_DIR) + "/" + c.source;
        Arguments args{source};
        if (c.compile) args.push_back("--compile");
        std::ostringstream out, err;
        EXPECT_EQ(treeCommand(args, out, err), 0) << err.str();
        EXPECT_TRUE(sameTrace(readFile(goldenPath(c.tree)), out.str()))
            << "\nregenerate: quillonc tree " << c.source << (c.compile ? " --compile" : "")
            << " > tests/golden/" << c.tree;
    }
}
