// quillonc trace: presses one button until its run ends and prints the workspace after the
// presses, in a format that is compared byte for byte.

#include <ostream>

#include "commands.h"
#include "dump.h"
#include "press.h"
#include "session.h"

namespace {

constexpr long MaxPresses = 1'000'000;

}  // namespace

int traceCommand(const Arguments& args, std::ostream& out, std::ostream& err) {
    bool each = args.size() == 3 && args[2] == "--each";
    if (args.size() != 2 && !each) {
        err << "quillonc: usage: quillonc trace scan|parse|compile SOURCE [--each]\n";
        return ExitUsage;
    }
    const ButtonName* button = nullptr;
    for (const ButtonName& b : ButtonNames)
        if (args[0] == b.word && b.button != Button::QuadFile) button = &b;
    if (!button) {
        err << "quillonc: unknown trace '" << args[0] << "' (scan, parse or compile)\n";
        return ExitUsage;
    }
    std::string error;
    std::unique_ptr<Session> session = openSession(args[1], error);
    if (!session) {
        err << "quillonc: cannot read " << args[1] << ": " << error << '\n';
        return ExitUsage;
    }
    for (long presses = 1;; ++presses) {
        session->boxes.shown.clear();
        press(session->ws, button->button);
        bool ended = runEnded(session->ws, button->button);
        if (!ended && presses == MaxPresses) {
            out << "== step limit\n";
            return ExitStepLimit;
        }
        if (each || ended)
            dumpPress(out, "== press " + std::to_string(presses), session->boxes.shown, session->ws);
        if (ended) {
            out << "== end after " << presses << " presses\n";
            return 0;
        }
    }
}
