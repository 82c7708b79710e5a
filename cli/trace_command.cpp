// quillonc trace: presses one button until its run ends and prints the workspace after the
// presses, in a format that is compared byte for byte; with --html also the whole run as a
// web page.

#include <cerrno>
#include <cstring>
#include <fstream>
#include <memory>
#include <optional>
#include <ostream>

#include "commands.h"
#include "compile_driver.h"
#include "parse_driver.h"
#include "run_page.h"
#include "run_recorder.h"
#include "scanner.h"
#include "session.h"

namespace {

constexpr long MaxPresses = 1'000'000;

struct Button {
    const char* name;
    const char* caption;
    void (*press)(Workspace&);
    bool (*runEnded)(const Workspace&);
};

const Button Buttons[] = {
    {"scan", "Scan", scanCommand,
     [](const Workspace& ws) { return ws.lastTokenClass == "_endfile"; }},
    {"parse", "Parse", parseStep, [](const Workspace& ws) { return ws.stepMode == StepMode::Idle; }},
    {"compile", "Compile", compileStep,
     [](const Workspace& ws) { return ws.stepMode == StepMode::Idle; }},
};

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

std::vector<std::string> boxLines(const RecordingBoxes& boxes) {
    std::vector<std::string> lines;
    for (const ShownBox& box : boxes.shown) lines.push_back(box.title + ": " + box.text);
    return lines;
}

}  // namespace

int traceCommand(const Arguments& args, std::ostream& out, std::ostream& err) {
    std::optional<TraceOptions> options = args.size() >= 2 ? traceOptions(args) : std::nullopt;
    if (!options) {
        err << "quillonc: usage: quillonc trace scan|parse|compile SOURCE [--each] [--html OUT]\n";
        return ExitUsage;
    }
    const Button* button = nullptr;
    for (const Button& b : Buttons)
        if (args[0] == b.name) button = &b;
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
            err << "quillonc: cannot write " << *options->html << ": " << std::strerror(errno) << '\n';
            return ExitFailed;
        }
        recorder.emplace(session->ws, args[1] + ", " + button->name);
    }
    auto finish = [&](int status) {
        if (!recorder) return status;
        writeRunPage(page, recorder->run());
        page.close();
        if (page) return status;
        err << "quillonc: cannot write " << *options->html << '\n';
        return ExitFailed;
    };
    for (long press = 1;; ++press) {
        session->boxes.shown.clear();
        button->press(session->ws);
        bool ended = button->runEnded(session->ws);
        std::vector<std::string> boxes = boxLines(session->boxes);
        if (recorder) recorder->afterPress(session->ws, button->caption, boxes);
        if (!ended && press == MaxPresses) {
            out << "== step limit\n";
            if (recorder) recorder->stoppedAtStepLimit();
            return finish(ExitStepLimit);
        }
        if (options->each || ended)
            writeDump(out, "press " + std::to_string(press), boxes,
                      recorder ? recorder->last() : runStateOf(session->ws));
        if (ended) {
            out << "== end after " << press << " presses\n";
            return finish(0);
        }
    }
}
