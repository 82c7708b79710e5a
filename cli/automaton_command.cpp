// quillonc automaton --dot: the scanner's automaton as a digraph.

#include <ostream>

#include "automaton_dot.h"
#include "commands.h"

int automatonCommand(const Arguments& args, std::ostream& out, std::ostream& err) {
    if (args.size() != 1 || args[0] != "--dot") {
        err << "quillonc: usage: quillonc automaton --dot\n";
        return ExitUsage;
    }
    out << automatonDot();
    return 0;
}
