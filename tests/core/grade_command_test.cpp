// quillonc grade, run in this process on the small class of tests/grade_class: each format's
// bytes or values, the hostile submissions graded as failing with their reason, the bad
// arguments and the exit statuses.

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <sys/stat.h>
#include <filesystem>
#include <sstream>

#include "commands.h"
#include "test_files.h"

namespace fs = std::filesystem;

namespace {

// Runs gradeCommand on a stored class of submissions and on files made for one test, and compares
// exit status, output and error text. classArguments names the tests folder and the class's
// submissions, and ClassText is the text report they must give for any of the job counts tried.
// The same class is then checked as CSV and as JSON. Tests that need broken folders, odd kinds of
// file or output paths build them in a temporary directory, which keeps the stored class
// unchanged.
struct Outcome {
    int status;
    std::string out, err;
};

// Nothing is asserted here, so the tests can also use it for arguments that the command refuses.
Outcome grade(const Arguments& args) {
    std::ostringstream out, err;
    int status = gradeCommand(args, out, err);
    return {status, out.str(), err.str()};
}

const std::string ClassDir = std::string(QUILLON_SOURCE_DIR) + "/tests/grade_class";
// Built from ClassDir, so it must stay below it: constants in one source file are initialized from
// top to bottom.
const std::string Tests = ClassDir + "/tests";

// TESTS, then every submission of the class, and any more arguments.
Arguments classArguments(const Arguments& more = {}) {
    Arguments args{Tests};
    // The iterator gives the entries in no set order. The fixed reports below therefore also show
    // that the command puts the submissions in order itself.
    for (const auto& entry : fs::directory_iterator(ClassDir + "/class"))
        args.push_back(entry.path().string());
    args.insert(args.end(), more.begin(), more.end());
    return args;
}

// The tests none and one are worth 1 point each and three is worth 2. Ben fails only three and
// keeps 2 of 4; dan passes only none and keeps 1. The doubled backslash in fay's lines means that
// the report spells the byte out as the four characters \xE9, while ^? stands for the delete
// character.
const char* const ClassText =
    "=gus: 4/4 points\n"
    "ada: 4/4 points\n"
    "ben: 2/4 points\n"
    "  three: line 3: expected \"10\", got \"11\"\n"
    "    line 2, the same in both: \"4\"\n"
    "cleo: 0/4 points\n"
    "  none: cleo.qls:6:1: Unknown identifier \"whiel\". Did you mean \"while\"?\n"
    "        6 | whiel i < n do\n"
    "          | ^\n"
    "  one: cleo.qls:6:1: Unknown identifier \"whiel\". Did you mean \"while\"?\n"
    "        6 | whiel i < n do\n"
    "          | ^\n"
    "  three: cleo.qls:6:1: Unknown identifier \"whiel\". Did you mean \"while\"?\n"
    "        6 | whiel i < n do\n"
    "          | ^\n"
    "dan: 1/4 points\n"
    "  one: dan.qls:7:3: run-time error: stopped after 10000000 steps; the program may never "
    "reach end (quad 4: := 4 0 0)\n"
    "        7 | i := i + 1;\n"
    "          |   ^\n"
    "  three: dan.qls:7:3: run-time error: stopped after 10000000 steps; the program may never "
    "reach end (quad 4: := 4 0 0)\n"
    "        7 | i := i + 1;\n"
    "          |   ^\n"
    "eli: 4/4 points\n"
    "fay: 0/4 points\n"
    "  none: line 1: expected the end of the output, got \"caf\\xE9^?\"\n"
    "  one: line 1: expected \"6\", got \"caf\\xE9^?6\"\n"
    "  three: line 1: expected \"2\", got \"caf\\xE9^?2\"\n";

}  // namespace

// The runaway's step limit makes this the slowest test here: its outputs are checked together.
TEST(GradeCommand, WritesTheClassInTextAndTheSameForAnyNumberOfJobs) {
    // A single job gives the reference run, where the work cannot overlap; the runs below must
    // match the same text.
    Outcome one = grade(classArguments({"--jobs", "1"}));
    EXPECT_EQ(one.status, 0);
    EXPECT_EQ(one.err, "");
    EXPECT_EQ(one.out, ClassText);
    // 256 is the largest count the command accepts, and far more than the seven submissions here.
    // These runs also name the text format, which the first run left to the default.
    for (const char* jobs : {"3", "256"}) {
        Outcome many = grade(classArguments({"--format", "text", "--jobs", jobs}));
        EXPECT_EQ(many.out, ClassText) << jobs;
    }
    TempDir temp;
    std::string written = (temp.path / "grades.txt").string();
    Outcome toFile = grade(classArguments({"-o", written}));
    EXPECT_EQ(toFile.status, 0);
    // With -o the report goes to the file alone, so standard output must stay empty.
    EXPECT_EQ(toFile.out, "");
    EXPECT_EQ(readFile(written), ClassText);
}

TEST(GradeCommand, WritesACsvForASpreadsheet) {
    Outcome csv = grade(classArguments({"--format", "csv"}));
    EXPECT_EQ(csv.status, 0);
    // The apostrophe before =gus keeps a spreadsheet from reading the name as a formula. Each row
    // gives the points per test and then their sum, as in ben's 1 + 1 + 0 = 2, and ends with a
    // carriage return and line feed.
    EXPECT_EQ(csv.out,
              "submission,none,one,three,total\r\n"
              "'=gus,1,1,2,4\r\n"
              "ada,1,1,2,4\r\n"
              "ben,1,1,0,2\r\n"
              "cleo,0,0,0,0\r\n"
              "dan,1,0,0,1\r\n"
              "eli,1,1,2,4\r\n"
              "fay,0,0,0,0\r\n");
}

// Read back as an autograder reads it; one submission's tests go by their own names.
TEST(GradeCommand, WritesTheAutogradersResults) {
    Outcome json = grade(classArguments({"--format", "gradescope"}));
    EXPECT_EQ(json.status, 0);
    nlohmann::json results = nlohmann::json::parse(json.out);
    // The terms follow the order of the report, from =gus to fay.
    EXPECT_EQ(results["score"], 4 + 4 + 2 + 0 + 1 + 4 + 0);
    // The results lie in one flat list, three for each submission, so a test's index is 3 *
    // submission + test, both counted from 0. Ben is submission 2 and three is test 2, which gives
    // 8; fay is submission 6 and one is test 1, which gives 19.
    ASSERT_EQ(results["tests"].size(), 7U * 3U);
    const nlohmann::json& gusNone = results["tests"][0];
    EXPECT_EQ(gusNone["name"], "=gus: none");
    EXPECT_EQ(gusNone["status"], "passed");
    EXPECT_EQ(gusNone["output"], "");
    const nlohmann::json& benThree = results["tests"][8];
    EXPECT_EQ(benThree["name"], "ben: three");
    EXPECT_EQ(benThree["score"], 0);
    EXPECT_EQ(benThree["max_score"], 2);
    EXPECT_EQ(benThree["status"], "failed");
    EXPECT_EQ(benThree["output"],
              "line 3: expected \"10\", got \"11\"\nline 2, the same in both: \"4\"\n");
    // The program's bytes as the Latin-1 characters they are.
    EXPECT_EQ(results["tests"][19]["output"], "line 1: expected \"6\", got \"caf\u00e9^?6\"\n");

    // With a single submission the names need no prefix: the third result is "three", not "cleo:
    // three". The quoted source is indented by four spaces here, against eight in the text report.
    Outcome single = grade({Tests, ClassDir + "/class/cleo.qls", "--format", "gradescope"});
    nlohmann::json cleo = nlohmann::json::parse(single.out);
    EXPECT_EQ(cleo["score"], 0);
    EXPECT_EQ(cleo["tests"][2]["name"], "three");
    EXPECT_EQ(cleo["tests"][2]["output"],
              "cleo.qls:6:1: Unknown identifier \"whiel\". Did you mean \"while\"?\n"
              "    6 | whiel i < n do\n"
              "      | ^\n");
}

// Each is graded as failing every test, with its reason, and the class around it is graded.
TEST(GradeCommand, GradesHostileSubmissionsAsFailingWithTheReason) {
    TempDir temp;
    // Creates the parent folder too, so a name such as lou/a.qls makes the student's folder on the
    // way, and returns the full path for use as an operand.
    auto file = [&temp](const std::string& name, const std::string& bytes) {
        fs::create_directories((temp.path / name).parent_path());
        writeFile(temp.path / name, bytes);
        return (temp.path / name).string();
    };
    std::string binary;
    for (int i = 0; i < 256; ++i) binary += static_cast<char>(i);
    std::string noise;  // printable bytes in no order, as many as a source holds
    // The remainder keeps each byte within 33 to 126, and the formula gives the same text on each
    // run. At i = 0 it gives 33, "!"; at i = 1, 7919 % 94 is 23, which gives 56, "8". That is the
    // "8" at column 2 in the reason expected below.
    for (int i = 0; i < 4999; ++i) noise += static_cast<char>(33 + (i * 7919 + i / 7) % 94);
    // Left empty, to stand for a student's folder without a source.
    fs::create_directories(temp.path / "kim");
    file("lou/a.qls", "");
    // The upper-case ending counts as well, which makes this the second source in the folder.
    file("lou/b.QLS", "");
    std::string pipe = (temp.path / "pipe.qls").string();
    // Opening a pipe for reading normally waits for a writer, and none ever comes here. The
    // command has to look at the kind of file first, or this test would hang.
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    // joe's loop never changes n, so a positive input makes it write until the limit of 1048576
    // bytes stops it.
    Arguments args{Tests,
                   ClassDir + "/class/ada.qls",
                   file("hal.qls", binary),
                   file("ivy.qls", noise),
                   file("joe.qls",
                        "program p;\nvar n : integer;\nbegin\nreadln ( n );\nwhile n > 0 do\n"
                        "write ( 'again and again' );\nenddo;\nend.\n"),
                   (temp.path / "kim").string(),
                   (temp.path / "lou").string(),
                   (temp.path / "missing.qls").string(),
                   pipe};
    Outcome o = grade(args);
    // A submission that fails is a result, not an error of the command: the status stays 0 and the
    // reasons go into the report, not the error stream.
    EXPECT_EQ(o.status, 0);
    EXPECT_EQ(o.err, "");
    std::istringstream lines(o.out);
    std::vector<std::string> totals;
    // Details are indented and totals are not, so a leading space is enough to tell them apart.
    for (std::string line; std::getline(lines, line);)
        if (!line.starts_with(' ')) totals.push_back(line);
    EXPECT_EQ(totals,
              (std::vector<std::string>{"ada: 4/4 points", "hal: 0/4 points", "ivy: 0/4 points",
                                        "joe: 1/4 points", "kim: 0/4 points", "lou: 0/4 points",
                                        "missing: 0/4 points", "pipe: 0/4 points"}));
    // Each reason as the first failed test gives it.
    for (const char* reason : {
             "  none: hal.qls: warning: the text ends at a Ctrl-Z (byte 26); what follows it is "
             "not compiled\n",
             // after the warnings of the characters the scanner passed over
             "    hal.qls:3:13: Parse Error: expected \"program\", found the end of the text\n",
             "    ivy.qls:1:2: Parse Error: expected \"program\", found \"8\"\n",
             "  one: joe.qls:6:1: run-time error: output too long: more than 1048576 bytes "
             "written (quad 2: write 3 0 0)\n",
             "  none: the folder kim holds no .qls file; a student's folder holds one\n",
             "  none: the folder lou holds 2 .qls files (a.qls, b.QLS); a student's folder "
             "holds one\n",
             "  none: cannot read missing.qls: No such file or directory\n",
             "  none: cannot read pipe.qls: it is a named pipe, not a regular file\n",
         })
        EXPECT_NE(o.out.find(reason), std::string::npos) << reason << "in\n" << o.out;
}

TEST(GradeCommand, RefusesBadArgumentsWithExitStatus2) {
    TempDir temp;
    fs::create_directories(temp.path / "empty");
    // Makes a folder with two tests, a and b, and the given points file. Each caller passes its
    // own folder name, so no case overwrites another's files.
    auto testsWithPoints = [&temp](const std::string& name, const std::string& points) {
        fs::path dir = temp.path / name;
        fs::create_directories(dir);
        writeFile(dir / "a.ans", "1\n");
        writeFile(dir / "b.ans", "2\n");
        writeFile(dir / "points", points);
        return dir.string();
    };
    std::string ada = ClassDir + "/class/ada.qls";
    // A submission goes by its name without the extension, so this folder and ada.qls are both
    // called ada. The folder is empty as well, but the clash of names is what gets reported.
    fs::create_directories(temp.path / "ada");
    struct Case {
        // The expected message without the leading "quillonc: " and the line end, which the loop
        // below adds.
        Arguments args;
        std::string err;
    };
    const Case cases[] = {
        {{}, "grade needs TESTS and a SUBMISSION"},
        {{Tests}, "grade needs a SUBMISSION after TESTS"},
        {{Tests, ada, "--format", "xml"},
         "--format needs text, junit, tap, gradescope or csv, not 'xml'"},
        {{Tests, ada, "--format"}, "--format needs a format (text, junit, tap, gradescope or csv)"},
        {{Tests, ada, "--jobs", "0"}, "--jobs needs a whole number from 1 up, not '0'"},
        {{Tests, ada, "--jobs", "257"}, "--jobs '257' is too large; the largest is 256"},
        {{Tests, ada, "--jobs", "all"}, "--jobs needs a whole number from 1 up, not 'all'"},
        // With --answers the first operand is an exercise file, not a tests folder.
        {{Tests, ada, "--answers"},
         "cannot read the exercise " + Tests + ": it is not a regular file"},
        {{Tests, ada, (temp.path / "ada").string()},
         "two submissions are named 'ada': " + ada + " and " + (temp.path / "ada").string()},
        {{(temp.path / "empty").string(), ada},
         "the tests folder " + (temp.path / "empty").string() +
             " holds no .ans file (one NAME.ans for each test)"},
        {{(temp.path / "none").string(), ada},
         "cannot read the tests folder " + (temp.path / "none").string() +
             ": No such file or directory"},
        {{testsWithPoints("p1", "a 2\n\nb\n"), ada},
         (temp.path / "p1").string() + "/points:3: 'b' is not a line NAME POINTS"},
        {{testsWithPoints("p2", "a 2 3\n"), ada},
         (temp.path / "p2").string() + "/points:1: 'a 2 3' is not a line NAME POINTS"},
        {{testsWithPoints("p3", "c 2\n"), ada},
         (temp.path / "p3").string() + "/points:1: no test is named 'c' (there is no c.ans)"},
        {{testsWithPoints("p4", "a 2\r\nb 1\r\na 3\r\n"), ada},
         (temp.path / "p4").string() + "/points:3: 'a' has its points on line 1 already"},
        {{testsWithPoints("p5", "a -1\n"), ada},
         (temp.path / "p5").string() +
             "/points:1: the points of 'a' must be a whole number from 0 to 10000, not '-1'"},
        {{testsWithPoints("p6", "a 10001\n"), ada},
         (temp.path / "p6").string() +
             "/points:1: the points of 'a' must be a whole number from 0 to 10000, not '10001'"},
    };
    for (const Case& c : cases) {
        Outcome o = grade(c.args);
        EXPECT_EQ(o.status, 2) << c.err;
        // Empty output shows that no part of a report was written before the refusal.
        EXPECT_EQ(o.out, "") << c.err;
        EXPECT_EQ(o.err, "quillonc: " + c.err + "\n");
    }
    // The accepted counterpart: the names may come in any order, a line of blanks is skipped, and
    // a tab separates as well as a space. Test b is worth 0 points, so the total is 3, yet it is
    // still run and its failure shown. The folder gives the tests no input, so ada's readln fails
    // in both.
    Outcome fine = grade({testsWithPoints("p7", "b 0\n  \na\t3\n"), ada});
    EXPECT_EQ(fine.status, 0) << fine.err;
    EXPECT_EQ(
        fine.out,
        "ada: 0/3 points\n"
        "  a: ada.qls:4:1: run-time error: readln found no more input (quad 0: readln 1 0 3)\n"
        "        4 | readln ( n );\n"
        "          | ^\n"
        "  b: ada.qls:4:1: run-time error: readln found no more input (quad 0: readln 1 0 3)\n"
        "        4 | readln ( n );\n"
        "          | ^\n");
}

// An OUT that cannot be written, or would land in the tests or a student's folder or over a
// submission, is refused before the grading, and nothing is written.
TEST(GradeCommand, RefusesAnOutItMustNotWriteWithExitStatus1) {
    TempDir temp;
    fs::path tests = temp.path / "tests";
    fs::create_directories(tests);
    writeFile(tests / "a.ans", "1\n");
    fs::path student = temp.path / "sam";
    fs::create_directories(student);
    // One source makes this a valid student's folder, so the refusals below come from the output
    // path and not from the submission.
    writeFile(student / "main.qls", "program p; begin end.");
    std::string source = (temp.path / "kit.qls").string();
    writeFile(source, "program p; begin end.");
    struct Case {
        std::string out;
        std::string err;
    };
    // The first three paths are refused for where they lie, before anything is opened for writing.
    // The last lies in a folder that does not exist, so the system's own reason is passed on.
    const Case cases[] = {
        {(tests / "grades.txt").string(), (tests / "grades.txt").string() +
                                              " is in the tests folder " + tests.string() +
                                              "; nothing was written"},
        {(student / "grades.txt").string(), (student / "grades.txt").string() +
                                                " is in the student's folder " + student.string() +
                                                "; nothing was written"},
        {source, source + " is the submission " + source + " itself; nothing was written"},
        {(temp.path / "no/grades.txt").string(),
         "cannot write " + (temp.path / "no/grades.txt").string() + ": No such file or directory"},
    };
    for (const Case& c : cases) {
        // Both submissions are named each time, so the cases differ in the output path alone.
        Outcome o = grade({tests.string(), student.string(), source, "-o", c.out});
        // Status 1 sets an output that cannot be used apart from bad arguments, which give 2.
        EXPECT_EQ(o.status, 1) << c.out;
        EXPECT_EQ(o.err, "quillonc: " + c.err + "\n");
    }
    EXPECT_FALSE(fs::exists(tests / "grades.txt"));
    EXPECT_FALSE(fs::exists(student / "grades.txt"));
    // Opening the submission for output would have emptied it, so its unchanged text shows that
    // the refusal came first.
    EXPECT_EQ(readFile(source), "program p; begin end.");
}

TEST(GradeCommand, HelpNamesEveryOptionAndFormat) {
    // Help is asked for alone, so it must work without TESTS or a SUBMISSION and still count as
    // success.
    Outcome help = grade({"--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_TRUE(help.out.starts_with("usage: quillonc grade TESTS SUBMISSION..."));
    // Looks for each word anywhere in the text, so the help can be reworded or reordered as long
    // as these stay in it.
    for (const char* word :
         {"--format text", "--format junit", "--format tap", "--format gradescope", "--format csv",
          "-o OUT", "--jobs N", "points", "Exit status"})
        EXPECT_NE(help.out.find(word), std::string::npos) << word;
}
