// quillonc: the compiler's core without its window, for the command line and for tests.

#include <cerrno>
#include <cstring>
#include <iostream>
#include <string_view>

#include "commands.h"
#include "quoted_input.h"

namespace {

constexpr const char* Usage =
    "usage: quillonc COMMAND ...\n"
    "\n"
    "  quillonc trace scan|parse|compile SOURCE [--each] [--html OUT]\n"
    "      Press Scan, Parse or Compile until the run ends and print the panes after the\n"
    "      last press (after every press with --each); --html writes the whole run\n"
    "      to OUT as a web page to step through in a browser.\n"
    "  quillonc replay SOURCE KEYS [--html OUT]\n"
    "      One step per letter of KEYS: s Scan, p Parse, c Compile, q QuadFile, b Back\n"
    "      (undoes the latest step still in effect); the panes after each step.\n"
    "  quillonc tree SOURCE [--compile] [--dot]\n"
    "      Press Parse (Compile with --compile) until the run ends and print the parse\n"
    "      tree it built, one node a line (a Graphviz digraph with --dot).\n"
    "  quillonc compile SOURCE [-o OUT]\n"
    "      Compile SOURCE and write its quad file beside it (NAME.qad), or to OUT.\n"
    "  quillonc run FILE [--trace] [--max-steps N]\n"
    "      Run a quad file, or a FILE.qls compiled in memory first (no file is written).\n"
    "  quillonc grade TESTS SUBMISSION... [--format text|junit|tap|gradescope|csv] [-o OUT]\n"
    "                 [--jobs N]\n"
    "      Run each student's program on a folder of tests and write the points and why\n"
    "      each failed test failed, for a teacher or an autograder.\n"
    "  quillonc grammar [--dot]\n"
    "      Print the grammar's analysis, or with --dot the grammar as a Graphviz digraph.\n"
    "  quillonc automaton --dot\n"
    "      Print the scanner's automaton as a Graphviz digraph.\n"
    "  quillonc COMMAND --help\n"
    "      Show what the command takes and does.\n";

// One row of the command table: the word typed and the function that handles what follows it.
struct Command {
    std::string_view name;
    int (*run)(const Arguments&, std::ostream&, std::ostream&);
};

// The entries share one signature. runCommand also needs an input stream, so a lambda supplies
// std::cin; as it captures nothing, it converts to the plain function pointer that `run` requires.
constexpr Command Commands[] = {
    {"trace", traceCommand},
    {"replay", replayCommand},
    {"tree", treeCommand},
    {"compile", compileCommand},
    {"grammar", grammarCommand},
    {"automaton", automatonCommand},
    {"run", [](const Arguments& args, std::ostream& out,
               std::ostream& err) { return runCommand(args, std::cin, out, err); }},
    {"grade", gradeCommand},
};

int runCommandLine(const Arguments& args) {
    // A bare call is an error, with the usage on stderr and status 2, while a request for help
    // prints the same text on stdout with status 0. Testing this first also makes args[0] valid
    // below.
    if (args.empty()) {
        std::cerr << Usage;
        return ExitUsage;
    }
    if (args[0] == "--help" || args[0] == "-h") {
        std::cout << Usage;
        return 0;
    }
    for (const Command& command : Commands)
        if (args[0] == command.name)
            return command.run(Arguments(args.begin() + 1, args.end()), std::cout, std::cerr);
    std::cerr << "quillonc: unknown command " << quotedInput(args[0], '\'')
              << " (see quillonc --help)\n";
    return ExitUsage;
}

}  // namespace

int main(int argc, char** argv) {
    // Must precede all input and output. Afterwards the C++ streams buffer apart from C stdio, so
    // mixing printf with std::cout could put output out of order.
    std::ios::sync_with_stdio(false);
    // Skips argv[0], the program's name, so that the first argument is the command.
    int status = runCommandLine(Arguments(argv + 1, argv + argc));
    // A full disk shows only as a failed write; a cut output must not pass for a whole one.
    // errno still holds the failed write's reason: the commands stop writing at the first.
    if (!std::cout.flush()) {
        std::cerr << "quillonc: cannot write the output: "
                  << (errno != 0 ? std::strerror(errno) : "write error") << '\n';
        return ExitFailed;
    }
    return status;
}
