// quillonc trace: presses one button until its run ends and prints the workspace after the
// presses, in a format that is compared byte for byte.

#include <ostream>

#include "arguments.h"
#include "commands.h"
#include "dump.h"
#include "press.h"
#include "press_states.h"
#include "quoted_input.h"
#include "session.h"

namespace {

constexpr OptionRule TraceOptions[] = {{"--each", ""}};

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
    if (line && line->operands.size() != 2)
        error = line->operands.size() < 2
                    ? "trace needs a button (scan, parse or compile) and a SOURCE"
                    : "unexpected argument " + quotedInput(line->operands[2], '\'');
    else if (line && !traceButton(line->operands[0]))
        error = "trace presses scan, parse or compile, not " + quotedInput(line->operands[0], '\'');
    if (!error.empty()) return usageError(err, error);

    Button button = traceButton(line->operands[0])->button;
    const std::string& sourcePath = line->operands[1];
    bool each = line->has("--each");
    std::unique_ptr<Session> session = openSession(sourcePath, error);
    if (!session) {
        err << "quillonc: cannot read " << sourcePath << ": " << error << '\n';
        return ExitUsage;
    }
    PressStates states(session->ws, button != Button::Scan);
    for (long presses = 1;; ++presses) {
        if (!states.recordNew()) {
            out << "== step limit\n";
            return ExitStepLimit;
        }
        session->boxes.shown.clear();
        press(session->ws, button);
        bool ended = runEnded(session->ws, button);
        if (!ended && presses == MaxPresses) {
            out << "== step limit\n";
            return ExitStepLimit;
        }
        if (each || ended)
            dumpPress(out, "== press " + std::to_string(presses), session->boxes.shown,
                      session->ws);
        if (ended) {
            out << "== end after " << presses << " presses\n";
            return 0;
        }
        if (!out) return ExitFailed;  // the output cannot be written; the caller says so
    }
}
