// quillonc: the compiler's core without its window, for the command line and for tests.

#include <iostream>
#include <string_view>

#include "commands.h"

namespace {

constexpr const char* Usage =
    "usage: quillonc COMMAND ...\n"
    "\n"
    "  quillonc trace scan|parse|compile SOURCE [--each] [--html OUT]\n"
    "      Press Scan, Parse or Compile until the run ends and print the panes after the\n"
    "      last press (after every press with --each); --html writes the whole run\n"
    "      to OUT as a web page to step through in a browser.\n"
    "  quillonc compile SOURCE [-o OUT]\n"
    "      Compile SOURCE and write its quad file beside it (NAME.qad), or to OUT.\n"
    "  quillonc run FILE [--trace] [--max-steps N]\n"
    "      Run a quad file, or a FILE.qls compiled in memory first (no file is written).\n"
    "      readln takes one integer from -32768 to 32767 per line of standard input;\n"
    "      write and writeln print on standard output. --trace prints each executed\n"
    "      quad and the cell it changed on stderr. A run stops after N quads (default\n"
    "      10000000). Exit status 1 for a run-time error, 3 when stopped by --max-steps.\n"
    "  quillonc --help\n"
    "      Show this text.\n";

struct Command {
    std::string_view name;
    int (*run)(const Arguments&, std::ostream&, std::ostream&);
};

constexpr Command Commands[] = {
    {"trace", traceCommand},
    {"compile", compileCommand},
    {"run", [](const Arguments& args, std::ostream& out, std::ostream& err) {
         return runCommand(args, std::cin, out, err);
     }},
};

}  // namespace

int main(int argc, char** argv) {
    std::ios::sync_with_stdio(false);
    Arguments args(argv + 1, argv + argc);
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
    std::cerr << "quillonc: unknown command '" << args[0] << "' (see quillonc --help)\n";
    return ExitUsage;
}
