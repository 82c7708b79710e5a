// quillonc compile and quillonc trace compile, run in this process: what a user sees on
// stdout and stderr, the exit status, and the file written or not written.

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <vector>

#include "commands.h"
#include "test_files.h"

namespace fs = std::filesystem;

namespace {

// Runs the compile and trace commands in the test's own process and compares the exit status and
// the complete text of both streams. The compile helper turns one call into an Outcome, and the
// CompileCommand fixture supplies the directory where sources are written and quad files are
// looked for. Reports begin with the path of the source, so the expected texts are put together at
// run time from that path and a fixed remainder.
struct Outcome {
    int status;
    std::string out, err;
};

// Each call gets fresh streams, so an Outcome never holds text from an earlier run. The arguments
// begin after the command's own name.
Outcome compile(const Arguments& args) {
    std::ostringstream out, err;
    int status = compileCommand(args, out, err);
    return {status, out.str(), err.str()};
}

struct CompileCommand : ::testing::Test {
    TempDir temp;
    // Members are initialized in the order they are declared, so temp has to stand before dir,
    // which copies its path.
    fs::path dir = temp.path;
};

}  // namespace

TEST_F(CompileCommand, WritesTheQuadFileBesideTheSource) {
    std::string source = (dir / "small.qls").string();
    // Without -o the quad file lands beside its source, so the example is copied first and the
    // examples directory stays untouched.
    fs::copy_file(std::string(QUILLON_SOURCE_DIR) + "/examples/small.qls", source);
    Outcome run = compile({source});
    EXPECT_EQ(run.status, 0);
    // Two lines are expected: the quad file's name in capitals, then the path really written. The
    // file on disk has the capital stem but a small extension, SMALL.qad, which matters where file
    // names are case sensitive.
    EXPECT_EQ(run.out, "Quad file: SMALL.QAD\n" + (dir / "SMALL.qad").string() + "\n");
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(readFile(dir / "SMALL.qad"), readFile(goldenPath("small.qad")));
}

TEST_F(CompileCommand, WritesToTheGivenOutput) {
    std::string out = (dir / "elsewhere.txt").string();
    // With -o the example can be compiled where it lies, because the output goes to the given
    // path.
    Outcome run = compile({std::string(QUILLON_SOURCE_DIR) + "/examples/small.qls", "-o", out});
    EXPECT_EQ(run.status, 0);
    // The first line still takes its name from the source; only the second follows -o.
    EXPECT_EQ(run.out, "Quad file: SMALL.QAD\n" + out + "\n");
    EXPECT_EQ(readFile(out), readFile(goldenPath("small.qad")));
}

TEST_F(CompileCommand, AFailedCompilationNamesThePlaceAndWritesNothing) {
    // The report after the source's name: the message, the source line and a caret.
    struct Case {
        // The report starts with line and column, both counted from 1. In "program p begin end."
        // ten characters come before "begin", so the place is 1:11 and the caret has ten spaces
        // before it, after the one that follows the bar. A tab counts as one column, as in 3:2 for
        // "whiel", and is repeated in the caret's line so that the caret still lines up. The
        // carriage return of a "\r\n" is not part of the line: the end of "begin end" is column
        // 10.
        std::string text, report;
    };
    // clang-format off
    const Case cases[] = {
        {"program p begin end.",
         "1:11: Parse Error: expected \";\", found \"begin\"\n"
         "    1 | program p begin end.\n"
         "      |           ^"},
        {"program p;\r\nbegin end",
         "2:10: Parse Error: expected \".\", found the end of the text\n"
         "    2 | begin end\n"
         "      |          ^"},
        // At a missing ";" the place is right after the last token of the line it ends.
        {"program p;\nvar x : integer;\nbegin\n  x := 1\n  x := 2;\nend.\n",
         "4:9: Parse Error: missing \";\" at the end of line 4\n"
         "    4 |   x := 1\n"
         "      |         ^"},
        {"program p;\nvar x : integer;\nbegin\n  readln ( x )\nend.\n",
         "4:15: Parse Error: missing \";\" at the end of line 4\n"
         "    4 |   readln ( x )\n"
         "      |               ^"},
        {"program p;\nvar x : integer;\nbegin\n  if x = 1 then x := 0; endif\n  x := 1;\nend.\n",
         "4:30: Parse Error: missing \";\" at the end of line 4\n"
         "    4 |   if x = 1 then x := 0; endif\n"
         "      |                              ^"},
        {"program p;\nvar x : integer;\nbegin\n  while x do x := 0; enddo;\nend.\n",
         "4:11: Parse Error: expected a relational operator, found \"do\"\n"
         "    4 |   while x do x := 0; enddo;\n"
         "      |           ^"},
        {"program p;\nvar x : integer;\nbegin\n  write ( x + 1 );\nend.\n",
         "4:13: Parse Error: expected \"[\" or \")\", found \"+\"\n"
         "    4 |   write ( x + 1 );\n"
         "      |             ^"},
        {"program p;\nbegin\n\twhiel := 1;\nend.\n",
         "3:2: Unknown identifier \"whiel\". Did you mean \"while\"?\n"
         "    3 | \twhiel := 1;\n"
         "      | \t^"},
        {"program p;\nvar x, x : integer;\nbegin end.\n",
         "2:8: Duplicate identifier \"x\". It is first declared at line 2, column 5.\n"
         "    2 | var x, x : integer;\n"
         "      |        ^"},
        {"program p;\nvar a : array [ 32767 ] of integer; b : integer;\nbegin b := b + b; end.",
         "3:17: Integer Memory full\n"
         "    3 | begin b := b + b; end.\n"
         "      |                 ^"},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Every case overwrites the same source, and none may leave a BAD.qad, so a file written
        // by one case would fail the later ones too.
        fs::path source = dir / "bad.qls";
        writeFile(source, c.text);
        Outcome run = compile({source.string()});
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(run.out, "");
        // The whole of stderr is compared, so a second message after the first error would fail
        // the test.
        EXPECT_EQ(run.err, source.string() + ":" + c.report + "\n");
        EXPECT_FALSE(fs::exists(dir / "BAD.qad"));
    }
}

// The scanner's warnings, each at its place: a name or string longer than a token holds is
// cut, a character that begins no token is passed over, a comment meets the end of the text.
// They come among the warnings of a successful compilation, and before the error of a failed
// one, which they may explain (the translation's warnings are not said then).
TEST_F(CompileCommand, SaysTheScannersWarnings) {
    // With one more letter n79 becomes a name of 80 characters, two more than are kept. Two such
    // names that differ only in the last letter are therefore the same name after the cut, which
    // gives the duplicate in the second case.
    const std::string n79(79, 'n'), a200(200, 'a');
    const std::string cutName =
        "warning: the name is 80 characters long; only its first 78 are kept\n";
    // The quotes are not counted: a200 between quotes is reported as 200 characters. The string of
    // 78 in the first case is exactly at the limit and gets no warning.
    const std::string cutString =
        "warning: the string is 200 characters long; only its first 78 are kept\n";
    struct Case {
        // Columns count the full text, not the part that is kept. In the second case the first
        // name fills columns 5 to 84, then come a comma and a space, so the second name is at 87.
        // In the third case the string opens at 11 and closes at 212, which puts the "x" after it
        // at 216. The byte \x80 takes one column.
        std::string text;
        int status;
        // A long source line is shown as a stretch of 60 characters, with "..." at each end that
        // was cut. For column 87 the stretch has 30 characters before the place and 30 from it on,
        // and the caret moves right by 3 more for the leading dots. Near the end of a line the
        // stretch reaches further back: for column 216 it shows 53 characters before the place, so
        // the caret has 56 spaces before it.
        std::vector<std::string> reports;  // each after the source's name
    };
    // clang-format off
    const Case cases[] = {
        {"program p;\nvar " + n79 + "x : integer;\nbegin\nwriteln ( '" + a200 + "' );\n"
         "writeln ( '" + std::string(78, 'a') + "' );\nend.\n",
         0,
         {"2:5: " + cutName +
          "    2 | var " + std::string(56, 'n') + "...\n"
          "      |     ^\n",
          "4:11: " + cutString +
          "    4 | writeln ( '" + std::string(49, 'a') + "...\n"
          "      |           ^\n"}},
        {"program p;\nvar " + n79 + "x, " + n79 + "y : integer;\nbegin end.\n",
         1,
         {"2:5: " + cutName +
          "    2 | var " + std::string(56, 'n') + "...\n"
          "      |     ^\n",
          "2:87: " + cutName +
          "    2 | ..." + std::string(27, 'n') + "x, " + std::string(30, 'n') + "...\n"
          "      |                                  ^\n",
          "2:87: Duplicate identifier \"" + std::string(40, 'n') + "\". It is first declared at "
          "line 2, column 5.\n"
          "    2 | ..." + std::string(27, 'n') + "x, " + std::string(30, 'n') + "...\n"
          "      |                                  ^\n"}},
        {"program p;\nvar x : integer;\nbegin\nx := 70000;\nwriteln ( '" + a200 + "' ) x := 1;\n"
         "end.\n",
         1,
         {"5:11: " + cutString +
          "    5 | writeln ( '" + std::string(49, 'a') + "...\n"
          "      |           ^\n",
          "5:216: Parse Error: expected \";\", found \"x\"\n"
          "    5 | ..." + std::string(49, 'a') + "' ) x := 1;\n"
          "      | " + std::string(56, ' ') + "^\n"}},
        // The string closes at its own "'" after going round, and the parse fails just after it.
        {"program p; begin write ( '" + std::string(70, 'a') + " ) end.",
         1,
         {"1:26: warning: the string is 103 characters long; only its first 78 are kept\n"
          "    1 | program p; begin write ( '" + std::string(34, 'a') + "...\n"
          "      | " + std::string(25, ' ') + "^\n",
          "1:27: Parse Error: expected \")\", found \"" + std::string(60, 'a') + "...\". The string "
          "that begins at line 1, column 26 has no \"'\" after it, so it goes round the end of the "
          "text.\n"
          "    1 | program p; begin write ( '" + std::string(34, 'a') + "...\n"
          "      | " + std::string(26, ' ') + "^\n"}},
        {"program p;\nvar my_var : integer;\nbegin end.\n",
         1,
         {"2:7: warning: the character \"_\" is passed over: no token begins with it\n"
          "    2 | var my_var : integer;\n"
          "      |       ^\n",
          "2:8: Parse Error: expected \":\" or \",\", found \"var\"\n"
          "    2 | var my_var : integer;\n"
          "      |        ^\n"}},
        {"program p;\nbegin\nwriteln ( 1 ); # \x80\nend.\n",
         0,
         {"3:16: warning: the character \"#\" is passed over: no token begins with it\n"
          "    3 | writeln ( 1 ); # \x80\n"
          "      |                ^\n",
          "3:18: warning: the character \"\\x80\" is passed over: no token begins with it\n"
          "    3 | writeln ( 1 ); # \x80\n"
          "      |                  ^\n"}},
        {"program p;\nbegin end. { the end\n",
         0,
         {"2:12: warning: the comment is never closed by a \"}\", so it runs to the end of the "
          "text\n"
          "    2 | begin end. { the end\n"
          "      |            ^\n"}},
        {"program p; { one }\nbegin\nwriteln { two\nend.\n",
         1,
         {"3:9: warning: the comment has no \"}\" after it, so it goes round the end of the text\n"
          "    3 | writeln { two\n"
          "      |         ^\n",
          "3:9: Parse Error: expected \";\" or \"(\", found \"{\". The comment that begins at line "
          "3, column 9 has no \"}\" after it, so it goes round the end of the text.\n"
          "    3 | writeln { two\n"
          "      |         ^\n"}},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        fs::path source = dir / "long.qls";
        writeFile(source, c.text);
        std::string err;
        // The reports are joined in their listed order and compared as one text, so a missing,
        // extra or misplaced warning fails.
        for (const std::string& report : c.reports) err += source.string() + ":" + report;
        Outcome run = compile({source.string()});
        EXPECT_EQ(run.status, c.status);
        EXPECT_EQ(run.err, err);
    }
}

TEST_F(CompileCommand, FileAndArgumentErrors) {
    // This source exists and compiles, so in the cases that use it the failure can only come from
    // the other arguments.
    std::string small = std::string(QUILLON_SOURCE_DIR) + "/examples/small.qls";
    struct Case {
        Arguments args;
        // Status 2 stands for a wrong command line or a source that cannot be read, and 1 for an
        // output that cannot be written. /dev/stdin gives 2 because no name for the quad file can
        // be taken from it without -o.
        int status;
        std::string err;
    };
    const Case cases[] = {
        {{(dir / "none.qls").string()},
         2,
         "quillonc: cannot read " + (dir / "none.qls").string() + ": No such file or directory\n"},
        {{small, "-o", "/dev/full"},
         1,
         "quillonc: cannot write /dev/full: it is not a regular file\n"},
        {{small, "-o", (dir / "no/such/dir/x.qad").string()},
         1,
         "quillonc: cannot write " + (dir / "no/such/dir/x.qad").string() +
             ": No such file or directory\n"},
        {{}, 2, "quillonc: compile needs a SOURCE\n"},
        {{small, "-x", "out"}, 2, "quillonc: unknown option '-x'\n"},
        {{small, "-o"}, 2, "quillonc: -o needs a file name (-o OUT)\n"},
        {{small, "two"}, 2, "quillonc: unexpected argument 'two'\n"},
        {{"/dev/stdin"},
         2,
         "quillonc: /dev/stdin is not a plain file; name the quad file with -o OUT\n"},
    };
    for (const Case& c : cases) {
        Outcome run = compile(c.args);
        EXPECT_EQ(run.status, c.status) << c.err;
        // The lines that name the quad file must not appear when it could not be written.
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err, c.err);
    }
}

// The last press of a successful and of a failed compilation, as stored traces: the panes a
// compilation leaves, and the empty panes after an action's box.
TEST(CompileTrace, Goldens) {
    for (const char* name : {"compile_assign", "compile_unknown"}) {
        std::ostringstream out, err;
        // The status is 0 for both sources, although the compilation of compile_unknown fails:
        // trace reports on its own run, not on the program it shows. Without --each only the last
        // press is printed.
        EXPECT_EQ(traceCommand({"compile", goldenPath(std::string(name) + ".qls")}, out, err), 0);
        EXPECT_EQ(out.str(), readFile(goldenPath(std::string(name) + ".trace")))
            << "regenerate with: quillonc trace compile tests/golden/" << name << ".qls";
    }
}

TEST_F(CompileCommand, WarningsGoToStderrInSourceOrderAndTheFileIsWritten) {
    fs::path source = dir / "doubtful.qls";
    // Each doubtful spot stands at a place of its own: the array size, the assignment to a
    // constant, the large literal and the whole array given to writeln.
    writeFile(source,
              "program p;\nconst k = 1;\nvar a : array [ 0 ] of integer;\nbegin\n"
              "k := 70000; writeln ( a );\nend.\n");
    Outcome run = compile({source.string()});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, "Quad file: DOUBTFUL.QAD\n" + (dir / "DOUBTFUL.qad").string() + "\n");
    const std::string s = source.string();
    // The order is by line and then by column: 3:17, 5:1, 5:6, 5:23. The literal wraps round in 16
    // bits, and 70000 - 65536 gives the 4464 in the message.
    EXPECT_EQ(run.err,
              s +
                  ":3:17: warning: the array size \"0\" is outside 1 to 32767, so the array gets "
                  "1 cell\n"
                  "    3 | var a : array [ 0 ] of integer;\n"
                  "      |                 ^\n" +
                  s +
                  ":5:1: warning: \"k\" is a constant, and the assignment changes it\n"
                  "    5 | k := 70000; writeln ( a );\n"
                  "      | ^\n" +
                  s +
                  ":5:6: warning: \"70000\" is above 32767 and becomes 4464\n"
                  "    5 | k := 70000; writeln ( a );\n"
                  "      |      ^\n" +
                  s +
                  ":5:23: warning: \"a\" is a whole array: writeln shows only its first element\n"
                  "    5 | k := 70000; writeln ( a );\n"
                  "      |                       ^\n");
    EXPECT_TRUE(fs::exists(dir / "DOUBTFUL.qad"));
}
