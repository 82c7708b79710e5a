// quillonc trace: presses one button until its run ends and prints the workspace after the
// presses, in a format that is compared byte for byte.

#include <ostream>

#include "commands.h"
#include "compile_driver.h"
#include "parse_driver.h"
#include "scanner.h"
#include "session.h"

namespace {

constexpr long MaxPresses = 1'000'000;

void dumpPane(std::ostream& out, const Pane& pane) {
    out << "-- " << pane.title() << " [" << pane.selectedIndex() << "]\n";
    for (int i = 0, n = pane.lineCount(); i < n; ++i) out << *pane.lineAt(i) << '\n';
}

void dumpPress(std::ostream& out, long press, const Session& s) {
    const Workspace& ws = s.ws;
    out << "== press " << press << '\n';
    for (const ShownBox& box : s.boxes.shown) out << "!! " << box.title << ": " << box.text << '\n';
    // ORDER PANES
    for (const Pane* pane : {&ws.characters, &ws.states, &ws.tokenHistory, &ws.parseStack,
                             &ws.dataStack, &ws.symbolTable, &ws.quads, &ws.integerMemory,
                             &ws.stringMemory})
        dumpPane(out, *pane);
    out << "-- Lexeme\n" << ws.lexeme.shownText() << '\n';
    out << "-- Status\n" << ws.status.text() << '\n';
    out << "-- Registers\n"
        << "StepMode=" << static_cast<int>(ws.stepMode) << " scanState=" << ws.scanState
        << " pushbackPending=" << ws.pushbackPending << " lastChar=" << ws.lastChar
        << " lastTokenClass=" << ws.lastTokenClass << " readingStarted=" << ws.readingStarted
        << '\n';
    out << "-- Source\n"
        << "selection=" << ws.source.selectionStart() << ',' << ws.source.selectionEnd()
        << " modified=" << ws.source.isModified() << '\n';
}

struct Button {
    const char* name;
    void (*press)(Workspace&);
    bool (*runEnded)(const Workspace&);
};

const Button Buttons[] = {
    {"scan", scanCommand, [](const Workspace& ws) { return ws.lastTokenClass == "_endfile"; }},
    {"parse", parseStep, [](const Workspace& ws) { return ws.stepMode == StepMode::Idle; }},
    {"compile", compileStep, [](const Workspace& ws) { return ws.stepMode == StepMode::Idle; }},
};

}  // namespace

int traceCommand(const Arguments& args, std::ostream& out, std::ostream& err) {
    bool each = args.size() == 3 && args[2] == "--each";
    if (args.size() != 2 && !each) {
        err << "quillonc: usage: quillonc trace scan|parse|compile SOURCE [--each]\n";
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
    for (long press = 1;; ++press) {
        session->boxes.shown.clear();
        button->press(session->ws);
        bool ended = button->runEnded(session->ws);
        if (!ended && press == MaxPresses) {
            out << "== step limit\n";
            return ExitStepLimit;
        }
        if (each || ended) dumpPress(out, press, *session);
        if (ended) {
            out << "== end after " << press << " presses\n";
            return 0;
        }
    }
}
