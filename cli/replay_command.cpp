// quillonc replay: one step per letter of KEYS (s Scan, p Parse, c Compile, q QuadFile,
// b Back), each printed as trace --each prints a press. Back undoes the latest step in effect
// through the history of presses: no box, no file, and nothing when nothing is left.

#include <algorithm>
#include <ostream>
#include <string_view>

#include "commands.h"
#include "dump.h"
#include "history.h"
#include "press.h"
#include "session.h"

namespace {

constexpr const char* Usage = "usage: quillonc replay SOURCE KEYS  (KEYS of s p c q b)\n";

// ORDER BUTTONS: the letters of Scan, Parse, Compile and QuadFile
constexpr std::string_view ButtonKeys = "spcq";
constexpr char BackKey = 'b';

}  // namespace

int replayCommand(const Arguments& args, std::ostream& out, std::ostream& err) {
    if (std::find(args.begin(), args.end(), "--help") != args.end()) {
        out << Usage;
        return 0;
    }
    if (args.size() != 2) {
        err << "quillonc: " << Usage;
        return ExitUsage;
    }
    const std::string& keys = args[1];
    std::size_t bad = keys.find_first_not_of(std::string(ButtonKeys) + BackKey);
    if (bad != std::string::npos) {
        err << "quillonc: KEYS takes s, p, c, q and b, not '" << keys[bad] << "'\n";
        return ExitUsage;
    }
    std::string error;
    std::unique_ptr<Session> session = openSession(args[0], error);
    if (!session) {
        err << "quillonc: cannot read " << args[0] << ": " << error << '\n';
        return ExitUsage;
    }
    History history(session->ws);
    for (std::size_t step = 0; step < keys.size(); ++step) {
        char key = keys[step];
        session->boxes.shown.clear();
        if (key == BackKey) history.back();
        else press(session->ws, ButtonNames[ButtonKeys.find(key)].button);
        dumpPress(out, "== step " + std::to_string(step + 1) + ' ' + key, session->boxes.shown,
                  session->ws);
    }
    out << "== end after " << keys.size() << " steps\n";
    return 0;
}
