// quillonc grammar: the analysis of the grammar tables as text, or the grammar as a digraph;
// quillonc automaton --dot: the scanner's automaton as a digraph.

#include <ostream>

#include "automaton_dot.h"
#include "commands.h"
#include "grammar_dot.h"
#include "grammar_report.h"

namespace {

constexpr OptionRule DotOption[] = {{"--dot", ""}};

// The command line of a command that takes no operand and only --dot; nullopt after the
// usage or an error has been written, status then holding the exit status.
std::optional<CommandLine> dotCommandLine(const Arguments& args, const char* usage,
                                          std::ostream& out, std::ostream& err, int& status) {
    std::string error;
    std::optional<CommandLine> line = parseCommandLine(args, DotOption, error);
    if (line && line->help) {
        out << usage;
        status = 0;
        return std::nullopt;
    }
    if (line) error = operandCountError(*line, 0, "");
    if (!error.empty()) {
        status = usageError(err, error);
        return std::nullopt;
    }
    return line;
}

}  // namespace

int grammarCommand(const Arguments& args, std::ostream& out, std::ostream& err) {
    int status = 0;
    std::optional<CommandLine> line = dotCommandLine(args, GrammarUsage, out, err, status);
    if (!line) return status;
    if (line->has("--dot"))
        out << grammarDot(grammarAnalysis());
    else
        writeGrammarReport(out, grammarAnalysis());
    return 0;
}

int automatonCommand(const Arguments& args, std::ostream& out, std::ostream& err) {
    int status = 0;
    std::optional<CommandLine> line = dotCommandLine(args, AutomatonUsage, out, err, status);
    if (!line) return status;
    if (!line->has("--dot")) return usageError(err, "automaton needs --dot");
    out << automatonDot();
    return 0;
}
