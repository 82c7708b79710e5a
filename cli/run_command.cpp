// quillonc run: runs a quad file, or a source compiled in memory first, on standard input and
// output. Errors and the trace go to stderr so that the program's own output stays clean.

#include <optional>
#include <ostream>

#include "ascii_case.h"
#include "commands.h"
#include "compile_report.h"
#include "press.h"
#include "quad_file.h"
#include "quad_file_reader.h"
#include "quad_machine.h"
#include "session.h"

namespace {

constexpr OptionRule RunOptionRules[] = {{"--trace", ""}, {"--max-steps", PositiveNumber}};

struct RunArguments {
    std::string file;
    RunOptions options;
};

// nullopt with the error said when an argument is wrong.
std::optional<RunArguments> runArguments(const CommandLine& line, std::ostream& trace,
                                         std::string& error) {
    error = operandCountError(line, 1, "run needs a FILE");
    if (!error.empty()) return std::nullopt;
    RunArguments run{line.operands[0], {}};
    if (line.has("--trace")) run.options.trace = &trace;
    if (line.has("--max-steps")) {
        std::optional<long long> steps = positiveNumber(line, "--max-steps", error);
        if (!steps) return std::nullopt;
        run.options.maxSteps = *steps;
    }
    return run;
}

bool isSourcePath(const std::string& path) {
    std::size_t dot = path.rfind('.');
    if (dot == std::string::npos || path.find('/', dot) != std::string::npos) return false;
    return asciiLowerCase(path.substr(dot + 1)) == "qls";
}

// The quad file's text: the file itself, or the source compiled as quillonc compile does.
// Empty with an exit status on failure, the reason already on err.
struct QuadFileText {
    std::string text;
    int failed = 0;
    std::unique_ptr<Session> compiled{};  // the source's session, for run-time errors' places
};

QuadFileText quadFileTextOf(const std::string& path, std::ostream& err) {
    if (isSourcePath(path)) {
        int status = 0;
        std::unique_ptr<Session> session = compileSource(err, path, status);
        if (!session) return {{}, status};
        std::string text = quadFileText(session->ws);
        return {std::move(text), 0, std::move(session)};
    }
    auto read = readQuadFile(path);
    if (const auto* unreadable = std::get_if<QuadFileUnreadable>(&read)) {
        err << "quillonc: cannot read " << path << ": " << unreadable->reason << '\n';
        return {{}, ExitUsage};
    }
    if (const auto* tooBig = std::get_if<QuadFileTooBig>(&read)) {
        err << path;
        if (tooBig->line > 0) err << ':' << tooBig->line;
        err << ": " << tooBig->reason << '\n';
        return {{}, ExitFailed};
    }
    return {std::move(std::get<std::string>(read))};
}

}  // namespace

int runCommand(const Arguments& args, std::istream& in, std::ostream& out, std::ostream& err) {
    std::string error;
    std::optional<CommandLine> line = parseCommandLine(args, RunOptionRules, error);
    if (line && line->help) {
        out << RunUsage;
        return 0;
    }
    std::optional<RunArguments> run;
    if (line) run = runArguments(*line, err, error);
    if (!run) return usageError(err, error);
    QuadFileText file = quadFileTextOf(run->file, err);
    if (file.failed) return file.failed;
    auto parsed = parseQuadProgram(file.text);
    if (const auto* wrong = std::get_if<QuadFileError>(&parsed)) {
        err << run->file << ':' << wrong->line << ": " << wrong->reason << '\n';
        return ExitFailed;
    }
    const QuadProgram& program = std::get<QuadProgram>(parsed);
    RunResult result = runQuadProgram(program, in, out, run->options);
    out.flush();
    if (result.end == RunEnd::Ended) return 0;
    std::string why = result.message;
    if (result.end == RunEnd::StepLimit) why += " (see --max-steps)";
    reportRunStop(err, run->file, file.compiled.get(), program, result.quad, why);
    return result.end == RunEnd::StepLimit ? ExitStepLimit : ExitFailed;
}
