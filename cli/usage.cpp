// What each command takes and does, as its --help prints it.

#include <ostream>

#include "commands.h"

// Printed by traceCommand on standard output for --help, with exit status 0. The option names are
// spelled again in TraceOptions and the press limit in LoopGuard::MaxPresses, so a change to
// either needs one here. The limit is tested after runEnded, so a run that ends on the very last
// allowed press still counts as ended. Without --each, a run cut off at the limit prints no panes,
// just the closing line. A namespace-scope const is internal by default, so the declaration in
// commands.h is what lets other files link to these texts.
const char* const TraceUsage =
    "usage: quillonc trace scan|parse|compile SOURCE [--each] [--explain] [--html OUT]\n"
    "  Press Scan, Parse or Compile until the run ends and print the panes after the last\n"
    "  press (after every press with --each). A run that comes round to a state it was in\n"
    "  before, or reaches 1000000 presses, ends with \"== step limit\" (exit status 3).\n"
    "  --explain adds after each press's header a line \"## KIND -- TEXT\": what the press\n"
    "  did (token CLASS, start, expand NT by P, run {action}, match X, fail X, end...) and why.\n"
    "  --html writes every press made to OUT as a web page to step through in a browser.\n";

// Steps undone by Back stay in the sequence as steps of their own. With KEYS "ppb" three steps are
// printed and the first p is what remains in effect; "ppbb" undoes both, and one more b changes
// nothing.
const char* const ReplayUsage =
    "usage: quillonc replay SOURCE KEYS [--explain] [--html OUT]\n"
    "  One step per letter of KEYS, printed as trace --each prints a press: s Scan, p Parse,\n"
    "  c Compile, q QuadFile, b Back. Back undoes the latest step still in effect, shows no\n"
    "  box and writes no file; with nothing left to undo it changes nothing. --explain says\n"
    "  what each step did and why, as trace --explain does. --html writes every step to OUT\n"
    "  as a web page to step through in a browser.\n";

// BOX is the text of the last message box shown by the final press, and is empty when that press
// showed none. treeCommand clears the recorded boxes before each press, so an earlier box cannot
// appear there. With --dot the same ending becomes the graph's label instead of a "==" line. A run
// that ended gives exit status 0 even when the parse failed, provided the output could be written.
const char* const TreeUsage =
    "usage: quillonc tree SOURCE [--compile] [--dot]\n"
    "  Press Parse (Compile with --compile) until the run ends and print the parse tree the\n"
    "  run built, also when it failed: one node a line in preorder, two blanks a level, then\n"
    "  \"== BOX after N presses\". With --dot the tree is a Graphviz digraph instead. A run\n"
    "  that comes round to a state it was in before, or reaches 1000000 presses, ends with\n"
    "  \"== step limit\" (exit status 3).\n";

// These rules about OUT concern compile alone: run also accepts a .qls source, but takes the quad
// text straight from the session in memory.
const char* const CompileUsage =
    "usage: quillonc compile SOURCE [-o OUT]\n"
    "  Compile SOURCE and write its quad file beside it (demo.qls gives DEMO.qad), or to OUT.\n"
    "  The file is written whole or not at all, and never over SOURCE itself. A SOURCE that\n"
    "  is not a plain file (a pipe) needs -o. Exit status 1 when the compilation fails.\n";

// The extension decides how FILE is read, in any letter case: DEMO.QLS is compiled, while any name
// without that ending is read as a quad file. An unreadable quad file gives 2, but one that is too
// big or fails to parse gives 1, with the line where one is known. The default step count is also
// quoted in GradeUsage, so the two texts must change together.
const char* const RunUsage =
    "usage: quillonc run FILE [--trace] [--max-steps N]\n"
    "  Run a quad file, or a FILE.qls compiled in memory first (no file is written).\n"
    "  readln takes one integer from -32768 to 32767 per line of standard input; write and\n"
    "  writeln print on standard output. --trace prints each executed quad and the cell it\n"
    "  changed on stderr. A run stops after N quads (default 10000000). Exit status 1 for a\n"
    "  run-time error or a malformed file, 2 for an unreadable one, 3 when stopped by\n"
    "  --max-steps.\n";

// Points add up per submission: if TESTS/points holds just "a 3" and there is a second test b, the
// total is 4, and a program that passes a alone gets 3/4. Only the last line feed is forgiven, so
// an output of "5" and a line feed matches a NAME.ans of "5", but a trailing blank does not. Exit
// status 0 means that the grading was completed, so a script must take the scores from the output.
// The second form, with --answers, has no --jobs.
const char* const GradeUsage =
    "usage: quillonc grade TESTS SUBMISSION... [--format FORMAT] [-o OUT] [--jobs N]\n"
    "       quillonc grade --answers EXERCISE ANSWERS... [--format FORMAT] [-o OUT]\n"
    "  Grade each SUBMISSION's program on the tests of the folder TESTS: NAME.ans is a test's\n"
    "  expected standard output and NAME.in, when the program reads, its standard input; a\n"
    "  file TESTS/points holds lines \"NAME POINTS\" (0 to 10000; a test not named is worth 1).\n"
    "  A SUBMISSION is a source file (named by its file name without .qls) or a student's\n"
    "  folder holding exactly one .qls (named by the folder). Each is compiled in memory and\n"
    "  run on every test as quillonc run runs it: a test passes when the program ends and its\n"
    "  output equals NAME.ans byte for byte, a missing last line feed on either side aside.\n"
    "  A failed test says why: the first line that differs, with the expected and the actual\n"
    "  text and the line before it; the compilation's error with its place and source line;\n"
    "  the run-time error, the step limit (10000000 quads) or more than 1 MB of output. A\n"
    "  submission that cannot be read, or a folder without exactly one .qls, fails every test\n"
    "  with the reason, and the others are graded. Submissions and tests go in byte order of\n"
    "  their names, and the same class gives the same bytes.\n"
    "  --format text        (the default) \"NAME: P/T points\" per submission, then each failed\n"
    "                       test's name and why, indented below it\n"
    "  --format junit       JUnit XML: a testsuite per submission, a testcase per test, a\n"
    "                       failure with why (for a CI job's test report)\n"
    "  --format tap         TAP version 13: a test point \"SUBMISSION: TEST\" per submission\n"
    "                       and test, with a YAML block saying why for a failure (prove reads it)\n"
    "  --format gradescope  the autograder's results.json: score, and tests with name, score,\n"
    "                       max_score, status and output; with several submissions a test is\n"
    "                       named \"SUBMISSION: TEST\"\n"
    "  --format csv         a header \"submission,TEST...,total\" and a row of points per\n"
    "                       submission, for a spreadsheet (a cell that would begin with =, +,\n"
    "                       - or @ begins with ')\n"
    "  In XML and JSON the program's bytes are the Latin-1 characters of their codes; control\n"
    "  codes are written ^X in every format.\n"
    "  -o OUT     write the results to OUT, whole or not at all, instead of standard output;\n"
    "             never into TESTS or a student's folder\n"
    "  --jobs N   grade N submissions at once (1 to 256; default the number of processors);\n"
    "             the output is the same for any N\n"
    "  --answers  grade exam answers instead: each ANSWERS file (as Predict mode saves it)\n"
    "             against the run of the exercise file EXERCISE. Each press that asks is a\n"
    "             test \"press N\" worth a point, right when the answer is what that press did,\n"
    "             judged from the true state before it (one slip costs one question); the\n"
    "             answers are worked out afresh, and a file's own verdicts count for nothing.\n"
    "             A submission is named by its student. A file that cannot be read, or that\n"
    "             answers another exercise or program, fails every question with the reason.\n"
    "  Exit status 0 once every submission is graded, whatever the scores; 1 when OUT cannot\n"
    "  be written; 2 for a bad argument, two submissions of one name, a wrong line of points,\n"
    "  a TESTS folder without a .ans file, or an EXERCISE that cannot be read.\n";

// The text names no production and gives no counts, so a change to the grammar tables leaves it
// valid.
const char* const GrammarUsage =
    "usage: quillonc grammar [--dot]\n"
    "  Print the grammar's analysis, computed from its tables: each production with its\n"
    "  left-hand sides, each nonterminal's nullable, FIRST and FOLLOW, and the cells where the\n"
    "  parse table departs from the LL(1) construction. With --dot, the grammar (which\n"
    "  nonterminal uses which, by production) as a Graphviz digraph.\n";

// Here --dot stands without brackets, unlike in the usage of tree and grammar: it is required, as
// the digraph is the one form described.
const char* const AutomatonUsage =
    "usage: quillonc automaton --dot\n"
    "  Print the scanner's automaton as a Graphviz digraph: its states, the accepting ones\n"
    "  doubled with their token class, and its transitions by character class.\n";

// Gives back the exit status so that a command can report and leave in one statement, as in
// "return usageError(err, error)". Callers pass the bare reason, without program name or line end,
// because both are added here.
int usageError(std::ostream& err, const std::string& error) {
    err << "quillonc: " << error << '\n';
    // The same status that trace and tree return when their source cannot be opened.
    return ExitUsage;
}
