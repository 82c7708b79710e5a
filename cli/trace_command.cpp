// quillonc trace: presses one button until its run ends and prints the workspace after the
// presses, in a format that is compared byte for byte; with --html also the whole run as a
// web page.

#include <cerrno>
#include <cstring>
#include <fstream>
#include <optional>
#include <ostream>

#include "commands.h"
#include "dump.h"
#include "press.h"
#include "run_page.h"
#include "run_recorder.h"
#include "session.h"

namespace {

constexpr long MaxPresses = 1'000'000;

struct TraceOptions {
    bool each = false;
    std::optional<std::string> html;
};

// Options after the button and SOURCE; nothing when one is unknown or lacks its value.
std::optional<TraceOptions> traceOptions(const Arguments& args) {
    TraceOptions options;
    for (std::size_t i = 2; i < args.size(); ++i) {
        if (args[i] == "--each") options.each = true;
        else if (args[i] == "--html" && i + 1 < args.size()) options.html = args[++i];
        else return std::nullopt;
    }
    return options;
}

}  // namespace

int traceCommand(const Arguments& args, std::ostream& out, std::ostream& err) {
    std::optional<TraceOptions> options = args.size() >= 2 ? traceOptions(args) : std::nullopt;
    if (!options) {
        err << "quillonc: usage: quillonc trace scan|parse|compile SOURCE [--each] [--html OUT]\n";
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
    std::optional<RunRecorder> recorder;
    std::ofstream page;
    if (options->html) {
        page.open(*options->html, std::ios::binary);
        if (!page) {
            err << "quillonc: cannot write " << *options->html << ": " << std::strerror(errno)
                << '\n';
            return ExitFailed;
        }
        recorder.emplace(session->ws, args[1] + ", " + std::string(button->word));
    }
    // The page holds every press made, also when the run stopped at the step limit.
    auto finish = [&](int status) {
        if (!recorder) return status;
        writeRunPage(page, recorder->run());
        page.close();
        if (page) return status;
        err << "quillonc: cannot write " << *options->html << '\n';
        return ExitFailed;
    };
    for (long presses = 1;; ++presses) {
        session->boxes.shown.clear();
        press(session->ws, button->button);
        bool ended = runEnded(session->ws, button->button);
        if (recorder)
            recorder->afterPress(session->ws, std::string(button->caption), session->boxes.shown);
        if (!ended && presses == MaxPresses) {
            out << "== step limit\n";
            if (recorder) recorder->stoppedAtStepLimit();
            return finish(ExitStepLimit);
        }
        if (options->each || ended) {
            std::string header = "== press " + std::to_string(presses);
            if (recorder) dumpPress(out, header, session->boxes.shown, recorder->last());
            else dumpPress(out, header, session->boxes.shown, session->ws);
        }
        if (ended) {
            out << "== end after " << presses << " presses\n";
            return finish(0);
        }
    }
}
