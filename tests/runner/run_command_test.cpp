// quillonc run on whole programs: sources compiled through the real core, quad files written
// by quillonc compile or by hand, and the messages and exit statuses a user sees.

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "commands.h"
#include "test_files.h"

namespace {

// Not in the build folder: a message that names a file then holds the same short path
// wherever the suite is built.
std::string workPath(const std::string& name) {
    // Made at the first call and shared by the tests of this process, so a file stays for later
    // tests and a second one of the same name replaces it. The folder is removed when the program
    // exits.
    static const TempDir dir;
    return (dir.path / name).string();
}

std::string writtenFile(const std::string& name, const std::string& text) {
    std::string path = workPath(name);
    // Binary, so that the line ends in text reach the file as they stand. The unnamed stream
    // closes at the end of the statement, so the file is complete before a command opens it.
    std::ofstream(path, std::ios::binary) << text;
    return path;
}

std::string demoPath() { return std::string(QUILLON_SOURCE_DIR) + "/examples/demo.qls"; }

struct Outcome {
    std::string out;
    std::string err;
    int status;
};

// Calls the command inside the test process, with strings in place of the standard streams.
// Without an input the first readln meets the end of input.
Outcome run(const Arguments& args, const std::string& input = "") {
    std::istringstream in(input);
    std::ostringstream out;
    std::ostringstream err;
    int status = runCommand(args, in, out, err);
    return {out.str(), err.str(), status};
}

}  // namespace

TEST(RunCommand, RunsTheWorkedExample) {
    struct Case {
        const char* input;
        const char* out;
    };
    // The two inputs take both sides of the demo's final condition. "big" comes without a line
    // end, the 6 with one.
    const Case cases[] = {
        {"1\n2\n3\n", "big"},  // s is 12
        {"1\n1\n1\n", "6\n"},
    };
    for (const Case& c : cases) {
        Outcome o = run({demoPath()}, c.input);
        EXPECT_EQ(o.status, 0) << c.input;
        EXPECT_EQ(o.out, c.out) << c.input;
        EXPECT_EQ(o.err, "") << c.input;
    }
}

// Each program is compiled by the real core from its source text. err is what follows the
// file's path on stderr.
TEST(RunCommand, RunsSmallPrograms) {
    struct Case {
        const char* name;
        const char* source;
        const char* input;
        // Everything written up to the end or the failure. In "wrap" results are kept to 16 bits:
        // 300 * 300 = 90000, less 65536, is 24464, and -32768 / -1 = 32768 becomes -32768 again.
        // In "arithmetic" division cuts toward zero, so -7 / 2 is -3. In "condarith" four numbers
        // are read, and of their doubles 2, 10, 12 and 14 two are above 1 + 10.
        const char* out;
        // A warning leaves it at 0, as in "wrap" and "passedover"; a run-time error makes it 1.
        int status;
        // A std::string, because some cases join their message with a source line shared below.
        std::string err;
    };
    constexpr const char* Echo =
        "program echo;\nvar x : integer;\nbegin\n"
        "readln ( x ); writeln ( x );\nend.\n";
    // The inputs 0, -3 and 5 take one branch each, and 5 is also the one that skips the last if.
    constexpr const char* IfElse =
        "program ifelse;\nvar x : integer;\nbegin\nreadln ( x );\n"
        "if x = 0 then writeln ( 'zero' ); else\n"
        "if x < 0 then writeln ( 'negative' ); else writeln ( 'positive' ); endif;\n"
        "endif;\nif x <> 5 then writeln ( 'not five' ); endif;\nend.\n";
    // Names get their cells from the last to the first: x is cell 0, i cell 1, the array cells 2
    // and 3, and the temporary for a [ i ] cell 4. So memory is 0 to 4, and the indexes -5 and 5
    // lead to 2 - 5 = -3 and 2 + 5 = 7, both outside it.
    constexpr const char* Subscript =
        "program sub;\nvar i, x : integer;\na : array [ 2 ] of integer;\nbegin\n"
        "readln ( i ); x := a [ i ]; readln ( a [ i ] );\nend.\n";
    // The caret stands under the "[" in column 22, the token whose position the subscript quad
    // carries.
    const std::string SubscriptLine =
        "    5 | readln ( i ); x := a [ i ]; readln ( a [ i ] );\n"
        "      |                      ^\n";
    const std::string EchoLine =
        "    4 | readln ( x ); writeln ( x );\n"
        "      | ^\n";
    // clang-format off
    const Case cases[] = {
        {"arithmetic",
         "program arith;\nvar x, y : integer;\nbegin\n"
         "x := 7 + 3 * 2; writeln ( x );\nx := ( 7 + 3 ) * 2; writeln ( x );\n"
         "y := 0 - 7; x := y / 2; writeln ( x );\nx := y / ( 0 - 2 ); writeln ( x );\n"
         "x := 20 - 5 - 3; writeln ( x );\nend.\n",
         "", "13\n20\n-3\n3\n12\n", 0, ""},
        {"nested",
         "program nested;\nvar i, j, p : integer;\nbegin\ni := 1;\nwhile i <= 3 do\nj := 1;\n"
         "while j <= 2 do\np := i * j; write ( p ); write ( ' ' );\nj := j + 1;\nenddo;\n"
         "writeln;\ni := i + 1;\nenddo;\nend.\n",
         "", "1 2 \n2 4 \n3 6 \n", 0, ""},
        {"arrays",
         "program arrays;\nvar i, s : integer;\na : array [ 3 ] of integer;\nbegin\ni := 0;\n"
         "while i < 3 do readln ( a [ i ] ); i := i + 1; enddo;\n"
         "while i > 0 do i := i - 1; write ( a [ i ] ); enddo;\nwriteln;\n"
         "s := a [ 0 ] + a [ 2 ];\nwriteln ( s );\nwriteln ( a [ 1 ] );\nend.\n",
         "4\n5\n6\n", "654\n10\n5\n", 0, ""},
        {"ifzero", IfElse, "0\n", "zero\nnot five\n", 0, ""},
        {"ifnegative", IfElse, "-3\n", "negative\nnot five\n", 0, ""},
        {"iffive", IfElse, "5\n", "positive\n", 0, ""},
        {"condarith",
         "program condarith;\nconst n = 3;\nvar i, t : integer;\na : array [ 4 ] of integer;\n"
         "begin\ni := 0;\nwhile i + 1 <= n * 2 - 2 do readln ( a [ i ] ); i := i + 1; enddo;\n"
         "i := 0; t := 0;\nwhile i < n + 1 do\n"
         "if a [ i ] * 2 > a [ 0 ] + 10 then t := t + 1; endif;\ni := i + 1;\nenddo;\n"
         "writeln ( t );\nend.\n",
         "1\n5\n6\n7\n", "2\n", 0, ""},
        {"bare",
         "program bare;\nbegin\nwrite ( 'a' ); writeln; writeln; write ( 'b' ); writeln ( 7 );\n"
         "write ( 'c' );\nend.\n",
         "", "a\n\nb7\nc", 0, ""},
        {"wrap",
         "program wrap;\nvar x, y : integer;\nbegin\nx := 32767 + 1; writeln ( x );\n"
         "x := 300 * 300; writeln ( x );\nwriteln ( 40000 );\n"
         "x := 0 - 32767 - 1; y := 0 - 1; x := x / y; writeln ( x );\n"
         "x := x - 1; writeln ( x );\nend.\n",
         "", "-32768\n24464\n-25536\n-32768\n32767\n", 0,
         ":6:11: warning: \"40000\" is above 32767 and becomes -25536\n"
         "    6 | writeln ( 40000 );\n"
         "      |           ^\n"},
        {"passedover", "program po;\nbegin\nwriteln ( 1 ); $\nend.\n", "", "1\n", 0,
         ":3:16: warning: the character \"$\" is passed over: no token begins with it\n"
         "    3 | writeln ( 1 ); $\n"
         "      |                ^\n"},
        {"divzero",
         "program div0;\nvar x, y : integer;\nbegin\nwrite ( 'start' );\n"
         "readln ( y ); x := 10 / y; writeln ( x );\nend.\n",
         "0\n", "start", 1,
         ":5:23: run-time error: division by zero (quad 2: / 2 0 3)\n"
         "    5 | readln ( y ); x := 10 / y; writeln ( x );\n"
         "      |                       ^\n"},
        // The place is the token the quad stands for: the "[" of a subscript, the keyword of
        // readln and write, also when it reads or writes an array element.
        {"subscriptlow", Subscript, "-5\n", "", 1,
         ":5:22: run-time error: array element 2 + -5 = cell -3 is outside the Integer Memory "
         "(0 to 4) (quad 1: :=[] 2 1 4)\n" + SubscriptLine},
        {"subscripthigh", Subscript, "5\n", "", 1,
         ":5:22: run-time error: array element 2 + 5 = cell 7 is outside the Integer Memory "
         "(0 to 4) (quad 1: :=[] 2 1 4)\n" + SubscriptLine},
        {"notinteger", Echo, "twelve\n", "", 1,
         ":4:1: run-time error: readln: 'twelve' is not an integer (quad 0: readln 1 0 0)\n" +
             EchoLine},
        {"noinput", Echo, "", "", 1,
         ":4:1: run-time error: readln found no more input (quad 0: readln 1 0 0)\n" + EchoLine},
        {"toobig", Echo, "70000\n", "", 1,
         ":4:1: run-time error: readln: 70000 is outside -32768 to 32767 "
         "(quad 0: readln 1 0 0)\n" +
             EchoLine},
        {"cellread", "program cell;\nvar i : integer;\na : array [ 2 ] of integer;\nbegin\n"
         "readln ( i ); readln ( a [ i ] );\nend.\n", "7\n", "", 1,
         ":5:15: run-time error: array element 1 + 7 = cell 8 is outside the Integer Memory "
         "(0 to 2) (quad 1: readln 2 1 0)\n"
         "    5 | readln ( i ); readln ( a [ i ] );\n"
         "      |               ^\n"},
        {"cellwritten", "program cell;\nvar i : integer;\na : array [ 2 ] of integer;\nbegin\n"
         "readln ( i ); write ( a [ i ] );\nend.\n", "-3\n", "", 1,
         ":5:15: run-time error: array element 1 + -3 = cell -2 is outside the Integer Memory "
         "(0 to 2) (quad 1: write 2 1 0)\n"
         "    5 | readln ( i ); write ( a [ i ] );\n"
         "      |               ^\n"},
    };
    // clang-format on
    for (const Case& c : cases) {
        // The case's name becomes the file's name, and through the path part of the expected
        // message, so the names must differ for each case to keep its own file.
        std::string path = writtenFile(std::string(c.name) + ".qls", c.source);
        Outcome o = run({path}, c.input);
        EXPECT_EQ(o.status, c.status) << c.name;
        EXPECT_EQ(o.out, c.out) << c.name;
        // An empty err means that stderr stays empty, not that it holds the path alone.
        EXPECT_EQ(o.err, c.err.empty() ? "" : path + c.err) << c.name;
    }
}

TEST(RunCommand, StopsAtTheStepLimitAndTracesOnStderr) {
    // The condition 0 < 1 becomes its opposite, ">= 1 2 4", a jump out of the loop that is never
    // taken. A pass is 4 quads: the test, the addition, the assignment and the goto. So 1000 steps
    // are 250 whole passes, and the run stops with quad 0 next, which is the quad the message
    // names.
    std::string loop = writtenFile(
        "loop.qls",
        "program loop;\nvar i : integer;\nbegin\nwhile 0 < 1 do\ni := i + 1;\nenddo;\nend.\n");
    Outcome stopped = run({loop, "--max-steps", "1000"});
    EXPECT_EQ(stopped.status, ExitStepLimit);
    EXPECT_EQ(stopped.err, loop +
                               ":4:9: run-time error: stopped after 1000 steps; the program "
                               "may never reach end (see --max-steps) (quad 0: >= 1 2 4)\n"
                               "    4 | while 0 < 1 do\n"
                               "      |         ^\n");

    // The option may stand before the file. The trace goes to stderr only, so stdout is the same
    // as without it.
    Outcome traced = run({"--trace", demoPath()}, "1\n1\n1\n");
    EXPECT_EQ(traced.status, 0);
    EXPECT_EQ(traced.out, "6\n");
    // A line of the trace has the quad's number, the quad and its effect: ":= 6 0 2" copies cell 6
    // into cell 2 and shows the value stored.
    EXPECT_TRUE(traced.err.starts_with("0: := 6 0 2 | cell 2 = 0\n1: := 6 0 1 | cell 1 = 0\n"))
        << traced.err;
    // Jumps that are taken show their target, while writeln and end have no effect to show. The
    // jump from 11 to 14 passes over the quads between, and the sum is written by quad 14.
    EXPECT_TRUE(
        traced.err.ends_with("2: >= 2 0 11 | jump to 11\n11: <= 1 13 14 | jump to 14\n"
                             "14: writeln 1 0 1\n15: end 0 0 0\n"))
        << traced.err;
}

TEST(RunCommand, QuadFileFromCompileRunsLikeItsSource) {
    std::string qad = workPath("DEMO.qad");
    std::ostringstream out;
    std::ostringstream err;
    // An ASSERT, since without the quad file the comparisons below would have nothing to run.
    ASSERT_EQ(compileCommand({demoPath(), "-o", qad}, out, err), 0) << err.str();
    for (const char* input : {"1\n2\n3\n", "1\n1\n1\n", "0\n0\n-9\n", "1\n"}) {
        Outcome fromSource = run({demoPath()}, input);
        Outcome fromQuads = run({qad}, input);
        EXPECT_EQ(fromQuads.out, fromSource.out) << input;
        EXPECT_EQ(fromQuads.status, fromSource.status) << input;
        // Only whether there is an error is compared, not its text: a quad file holds no source
        // positions, so a failing run cannot show the source line from it.
        EXPECT_EQ(fromQuads.err.empty(), fromSource.err.empty()) << input;
    }
}

TEST(RunCommand, ReportsAFailedCompilationAsCompileDoes) {
    std::string path = writtenFile("bad.qls", "program bad;\nbegin\nx := 1;\nend.\n");
    std::ostringstream out;
    std::ostringstream err;
    int status = compileCommand({path}, out, err);
    // Same path as for the compilation, because the path is part of the message and the two texts
    // are compared whole.
    Outcome o = run({path});
    EXPECT_EQ(o.status, status);
    EXPECT_EQ(o.err, err.str());
    // Pins the text itself; two empty outputs would also have passed the comparison above.
    EXPECT_EQ(o.err, path + ":3:1: Unknown identifier \"x\"\n    3 | x := 1;\n      | ^\n");
}

TEST(RunCommand, CompilesInMemoryWithoutWritingAFile) {
    std::string path = writtenFile("quiet.qls", "program quiet;\nbegin\nwrite ( 'hi' );\nend.\n");
    // The work folder outlives a single test, so a file left by an earlier round of a repeated run
    // would be taken for one written now. Removing a file that is not there is no error.
    std::filesystem::remove(workPath("QUIET.qad"));
    EXPECT_EQ(run({path}).out, "hi");
    EXPECT_FALSE(std::filesystem::exists(workPath("QUIET.qad")));
}

TEST(RunCommand, ChoosesSourceOrQuadFileByExtension) {
    std::string program = readFile(demoPath());
    // The extension is compared without regard to case, so ".QLS" is compiled as a source.
    Outcome upper = run({writtenFile("Upper.QLS", program)}, "1\n1\n1\n");
    EXPECT_EQ(upper.out, "6\n");
    // Any other extension tried here, or none, is read as a quad file. The quad "write 3 0 0"
    // writes string 0, and its quotes are not written.
    std::string quads = "Integers:\nStrings:\n 'quads'\nQuads:\n write 3 0 0\n end 0 0 0\n";
    EXPECT_EQ(run({writtenFile("prog.txt", quads)}).out, "quads");
    EXPECT_EQ(run({writtenFile("noextension", quads)}).out, "quads");
    // Only the last extension counts: "demo.qls.txt" is taken for quads and so fails on its first
    // line, though its text is a good source.
    std::string sourceAsQuads = writtenFile("demo.qls.txt", program);
    EXPECT_EQ(run({sourceAsQuads}).err,
              sourceAsQuads + ":1: expected the line \"Integers:\", found 'program demo;'\n");
}

TEST(RunCommand, NamesTheWrongLineOfAQuadFile) {
    std::string path = writtenFile("wrong.qad",
                                   "Integers:\r\n 0\r\nStrings:\r\nQuads:\r\n"
                                   " := 0 0 0\r\n mov 0 0 0\r\n");
    Outcome o = run({path});
    EXPECT_EQ(o.status, ExitFailed);
    EXPECT_EQ(o.out, "");
    EXPECT_EQ(o.err, path + ":6: unknown operator 'mov'\n");
}

TEST(RunCommand, RefusesBadArguments) {
    // A valid program of one quad, so that a refusal below comes from the arguments and not from
    // the file.
    std::string qad = writtenFile("ok.qad", "Integers:\nStrings:\nQuads:\n end 0 0 0\n");
    struct Case {
        Arguments args;
        std::string err;
    };
    // The text of a bad argument is made fit to print: 70 letters are cut to 60 and dots, and the
    // escape character appears as ^[. "Too large" is said only of whole positive numbers, from
    // 9223372036854775808 on, one above the largest 64-bit signed value. A huge negative number,
    // or digits with a letter behind them, get the general message.
    const Case cases[] = {
        {{}, "quillonc: run needs a FILE\n"},
        {{qad, "x.qad"}, "quillonc: unexpected argument 'x.qad'\n"},
        {{qad, std::string(70, 'x')},
         "quillonc: unexpected argument '" + std::string(60, 'x') + "...'\n"},
        {{qad, "--max-steps"}, "quillonc: --max-steps needs a whole number from 1 up\n"},
        {{qad, "--max-steps", "0"},
         "quillonc: --max-steps needs a whole number from 1 up, not '0'\n"},
        {{"--max-steps", "-5", qad},
         "quillonc: --max-steps needs a whole number from 1 up, not '-5'\n"},
        {{qad, "--max-steps", "99999999999999999999999"},
         "quillonc: --max-steps '99999999999999999999999' is too large; the largest is "
         "9223372036854775807\n"},
        {{qad, "--max-steps", "9223372036854775808"},
         "quillonc: --max-steps '9223372036854775808' is too large; the largest is "
         "9223372036854775807\n"},
        {{qad, "--max-steps", "-99999999999999999999"},
         "quillonc: --max-steps needs a whole number from 1 up, not '-99999999999999999999'\n"},
        {{qad, "--max-steps", "99999999999999999999x"},
         "quillonc: --max-steps needs a whole number from 1 up, not '99999999999999999999x'\n"},
        {{qad, "--max-steps", "lots\x1b"},
         "quillonc: --max-steps needs a whole number from 1 up, not 'lots^['\n"},
        {{qad, "--verbose"}, "quillonc: unknown option '--verbose'\n"},
        {{"/no/such.qad"}, "quillonc: cannot read /no/such.qad: No such file or directory\n"},
        {{"/no/such.qls"}, "quillonc: cannot read /no/such.qls: No such file or directory\n"},
        {{"/tmp"}, "quillonc: cannot read /tmp: it is a directory\n"},
        {{"/dev/zero"},
         "quillonc: cannot read /dev/zero: it is not a plain file (a pipe or a device)\n"},
    };
    for (const Case& c : cases) {
        Outcome o = run(c.args);
        // Files that cannot be read count as wrong usage too, with the same status as a bad
        // option.
        EXPECT_EQ(o.status, ExitUsage) << c.err;
        EXPECT_EQ(o.err, c.err);
    }
    // A limit of 1 is just enough, since end is the only step. The options may stand on either
    // side of the file.
    EXPECT_EQ(run({"--max-steps", "1", qad, "--trace"}).status, 0);
    // The largest limit is itself accepted; the table above refuses the next number.
    EXPECT_EQ(run({"--max-steps", "9223372036854775807", qad}).status, 0);
    // Help asked for is no error, even beside a file: it goes to stdout with status 0.
    Outcome help = run({qad, "--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_TRUE(help.out.starts_with("usage: quillonc run FILE [--trace] [--max-steps N]\n"));
}

// The real program: "run" is reachable and reads standard input.
TEST(RunCommand, QuillonRunsWithStandardInput) {
    std::string input = writtenFile("input.txt", "1\n2\n3\n");
    // The paths are quoted because the shell splits the command into words, and a build folder may
    // have a blank in its name. The "<" stays unquoted so that the shell redirects the input.
    std::string command = shellQuoted(std::string(QUILLON_BINARY_DIR) + "/cli/quillonc") + " run " +
                          shellQuoted(demoPath()) + " < " + shellQuoted(input);
    // Only stdout comes through the pipe; the program's stderr stays that of the test.
    FILE* pipe = popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string out;
    std::array<char, 256> buffer;
    // The pipe may hand over the output in pieces, so the loop reads until fread returns 0, and
    // appends by length since the buffer has no closing zero.
    std::size_t n;
    while ((n = fread(buffer.data(), 1, buffer.size(), pipe)) > 0) out.append(buffer.data(), n);
    // Waits for the program to finish and gives a wait status, not the exit status itself.
    // WEXITSTATUS has a meaning only once WIFEXITED is true, hence the order of the two in the
    // check.
    int status = pclose(pipe);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_EQ(out, "big");
}
