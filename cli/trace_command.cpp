// quillonc trace: presses one button until its run ends and prints the workspace after the
// presses, in a format that is compared byte for byte; with --html also the whole run as a
// web page.

#include <optional>
#include <ostream>

#include "arguments.h"
#include "commands.h"
#include "compile_report.h"
#include "dump.h"
#include "html_output.h"
#include "loop_guard.h"
#include "press.h"
#include "press_explanation.h"
#include "quoted_input.h"
#include "run_recording.h"
#include "session.h"
#include "source_file.h"

namespace {

constexpr OptionRule TraceOptions[] = {
    {"--each", ""}, {"--explain", ""}, {"--html", "a file name"}};

const ButtonName* traceButton(const std::string& word) {
    for (const ButtonName& b : ButtonNames)
        if (word == b.word && b.button != Button::QuadFile) return &b;
    return nullptr;
}

}  // namespace

int traceCommand(const Arguments& args, std::ostream& out, std::ostream& err) {
    std::string error;
    std::optional<CommandLine> line = parseCommandLine(args, TraceOptions, error);
    if (line && line->help) {
        out << TraceUsage;
        return 0;
    }
    if (line)
        error = operandCountError(*line, 2,
                                  "trace needs a button (scan, parse or compile) and a SOURCE");
    if (error.empty() && !traceButton(line->operands[0]))
        error = "trace presses scan, parse or compile, not " + quotedInput(line->operands[0], '\'');
    if (!error.empty()) return usageError(err, error);

    const ButtonName& button = *traceButton(line->operands[0]);
    const std::string& sourcePath = line->operands[1];
    bool each = line->has("--each");
    std::unique_ptr<Session> session = openSource(err, sourcePath);
    if (!session) return ExitUsage;
    bool explain = line->has("--explain");
    bool html = line->has("--html");
    std::optional<RunRecording> recording;
    HtmlOutput page;
    if (html && !page.check(line->value("--html"), sourcePath, err)) return ExitFailed;
    // The presses that the page can no longer hold need not be kept; an explanation needs the
    // latest press alone.
    if (html || explain)
        recording.emplace(session->ws, session->boxes,
                          RecordingOptions{.followsTree = html && button.button != Button::Scan,
                                           .keepsRun = html,
                                           .budget = html ? RecordBudget : 0},
                          fileNameOf(sourcePath) + ", " + std::string(button.word));
    // The page holds every press made, also when the run stopped at the step limit.
    auto finish = [&](int status) {
        if (!html) return status;
        if (status == ExitStepLimit) recording->stoppedAtStepLimit();
        return page.write(recording->run(), status, err);
    };
    LoopGuard guard(button.button != Button::Scan);
    for (long presses = 1;; ++presses) {
        if (guard.check(session->ws)) {
            out << "== step limit\n";
            return finish(ExitStepLimit);
        }
        session->boxes.shown.clear();
        press(session->ws, button.button);
        bool ended = runEnded(session->ws, button.button);
        if (!ended && presses == LoopGuard::MaxPresses) {
            out << "== step limit\n";
            return finish(ExitStepLimit);
        }
        if (each || ended) {
            std::string header = "== press " + std::to_string(presses);
            if (explain) header += '\n' + explanationLine(recording->explanationInEffect());
            dumpPress(out, header, session->boxes.shown, session->ws);
        }
        if (ended) {
            out << "== end after " << presses << " presses\n";
            return finish(0);
        }
        if (!out) return ExitFailed;  // the output cannot be written; the caller says so
    }
}
