// quillonc run: runs a quad file, or a source compiled in memory first, on standard input and
// output. Errors and the trace go to stderr so that the program's own output stays clean.

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>
#include <optional>
#include <ostream>

#include "commands.h"
#include "compile_report.h"
#include "press.h"
#include "quad_file.h"
#include "quad_machine.h"
#include "session.h"

namespace {

constexpr const char* RunUsage = "quillonc: usage: quillonc run FILE [--trace] [--max-steps N]\n";

struct RunArguments {
    std::string file;
    RunOptions options;
};

std::optional<long long> positiveNumber(const std::string& text) {
    if (text.empty() || text.size() > 18 || text.find_first_not_of("0123456789") != text.npos)
        return std::nullopt;
    long long value = std::stoll(text);
    if (value == 0) return std::nullopt;
    return value;
}

std::optional<RunArguments> runArguments(const Arguments& args, std::ostream& trace) {
    RunArguments run;
    bool haveFile = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--trace") {
            run.options.trace = &trace;
        } else if (args[i] == "--max-steps" && i + 1 < args.size()) {
            std::optional<long long> steps = positiveNumber(args[++i]);
            if (!steps) return std::nullopt;
            run.options.maxSteps = *steps;
        } else if (!haveFile && !args[i].starts_with("--")) {
            run.file = args[i];
            haveFile = true;
        } else {
            return std::nullopt;
        }
    }
    if (!haveFile) return std::nullopt;
    return run;
}

bool isSourcePath(const std::string& path) {
    std::size_t dot = path.rfind('.');
    if (dot == std::string::npos || path.find('/', dot) != std::string::npos) return false;
    std::string extension = path.substr(dot + 1);
    for (char& c : extension)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return extension == "qls";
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
        std::string error;
        std::unique_ptr<Session> session = openSession(path, error);
        if (!session) {
            err << "quillonc: cannot read " << path << ": " << error << '\n';
            return {{}, ExitUsage};
        }
        if (compileAll(session->ws) != Outcome::Succeeded) {
            reportCompileFailure(err, path, *session);
            return {{}, ExitFailed};
        }
        reportWarnings(err, path, *session);
        std::string text = quadFileText(session->ws);
        return {std::move(text), 0, std::move(session)};
    }
    errno = 0;
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        err << "quillonc: cannot read " << path << ": " << std::strerror(errno) << '\n';
        return {{}, ExitUsage};
    }
    return {std::string(std::istreambuf_iterator<char>(file), {})};
}

}  // namespace

int runCommand(const Arguments& args, std::istream& in, std::ostream& out, std::ostream& err) {
    std::optional<RunArguments> run = runArguments(args, err);
    if (!run) {
        err << RunUsage;
        return ExitUsage;
    }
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
    int exit = result.end == RunEnd::StepLimit ? ExitStepLimit : ExitFailed;
    if (file.compiled && result.quad < static_cast<int>(program.quads.size()) &&
        reportRunError(err, run->file, *file.compiled, result.quad,
                       result.message + " (quad " + std::to_string(result.quad) + ": " +
                           quadText(program.quads[static_cast<std::size_t>(result.quad)]) + ")"))
        return exit;
    err << run->file << ": quad " << result.quad;
    if (result.quad < static_cast<int>(program.quads.size()))
        err << " (" << quadText(program.quads[static_cast<std::size_t>(result.quad)]) << ')';
    err << ": " << result.message << '\n';
    return exit;
}
