// quillonc grammar: the analysis of the grammar tables as text, or the grammar as a digraph.

#include <ostream>

#include "commands.h"
#include "grammar_dot.h"
#include "grammar_report.h"

int grammarCommand(const Arguments& args, std::ostream& out, std::ostream& err) {
    bool dot = args.size() == 1 && args[0] == "--dot";
    if (!args.empty() && !dot) {
        err << "quillonc: usage: quillonc grammar [--dot]\n";
        return ExitUsage;
    }
    if (dot)
        out << grammarDot(grammarAnalysis());
    else
        writeGrammarReport(out, grammarAnalysis());
    return 0;
}
