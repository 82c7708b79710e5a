// quillonc replay: one step per letter of KEYS (s Scan, p Parse, c Compile, q QuadFile,
// b Back), each printed as trace --each prints a press. Back undoes the latest step in effect
// through the history of presses: no box, no file, and nothing when nothing is left.

#include <optional>
#include <ostream>
#include <string_view>

#include "arguments.h"
#include "commands.h"
#include "compile_report.h"
#include "dump.h"
#include "html_output.h"
#include "press.h"
#include "press_explanation.h"
#include "quoted_input.h"
#include "run_recording.h"
#include "session.h"
#include "source_file.h"

namespace {

// ORDER BUTTONS: the letters of Scan, Parse, Compile and QuadFile
constexpr std::string_view ButtonKeys = "spcq";
constexpr char BackKey = 'b';

constexpr OptionRule ReplayOptions[] = {{"--explain", ""}, {"--html", "a file name"}};

}  // namespace

int replayCommand(const Arguments& args, std::ostream& out, std::ostream& err) {
    std::string error;
    std::optional<CommandLine> line = parseCommandLine(args, ReplayOptions, error);
    if (line && line->help) {
        out << ReplayUsage;
        return 0;
    }
    if (line) error = operandCountError(*line, 2, "replay needs a SOURCE and its KEYS");
    if (!error.empty()) return usageError(err, error);

    const std::string& sourcePath = line->operands[0];
    const std::string& keys = line->operands[1];
    std::size_t bad = keys.find_first_not_of(std::string(ButtonKeys) + BackKey);
    if (bad != std::string::npos)
        return usageError(
            err, "KEYS takes s, p, c, q and b, not " + quotedInput(keys.substr(bad, 1), '\''));
    std::unique_ptr<Session> session = openSource(err, sourcePath);
    if (!session) return ExitUsage;
    bool html = line->has("--html");
    HtmlOutput page;
    if (html && !page.check(line->value("--html"), sourcePath, err)) return ExitFailed;
    // The tree is for the page alone: without --html it would follow every step for nothing.
    RunRecording recording(session->ws, session->boxes,
                           {.followsTree = html, .keepsRun = html, .numberedAsSteps = true},
                           fileNameOf(sourcePath) + ", " + keys);
    bool explain = line->has("--explain");
    for (std::size_t step = 0; step < keys.size(); ++step) {
        char key = keys[step];
        session->boxes.shown.clear();
        std::string header = "== step " + std::to_string(step + 1) + ' ' + key;
        if (key == BackKey) {
            bool tookBack = recording.back();
            const History& history = recording.history();
            if (explain)
                header += '\n' + explanationLine(explainBack(
                                     tookBack ? &history.records()[history.done()] : nullptr));
        } else if (press(session->ws, ButtonNames[ButtonKeys.find(key)].button) ==
                   Outcome::Stopped) {
            // Only a QuadFile press compiles by itself, and it stops where it would go round.
            out << "== step limit\n";
            if (!html) return ExitStepLimit;
            recording.stoppedAtStepLimit();
            return page.write(recording.run(), ExitStepLimit, err);
        } else if (explain) {
            header += '\n' + explanationLine(recording.explanationInEffect());
        }
        dumpPress(out, header, session->boxes.shown, session->ws);
    }
    out << "== end after " << keys.size() << " steps\n";
    return html ? page.write(recording.run(), 0, err) : 0;
}
