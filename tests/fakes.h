#pragma once
// What the core's tests share beyond the headless Session: reading a pane's lines, the tokens
// Scan accepts, and a session that notes what the workspace held while each box was open.

#include <sstream>
#include <string>
#include <vector>

#include "dump.h"
#include "press.h"
#include "session.h"

// The dump and the fields it leaves out: the whole state a history must give back.
inline std::string stateOf(const Workspace& ws) {
    std::ostringstream out;
    dumpWorkspace(out, ws);
    dumpHiddenFields(out, ws);
    return out.str();
}

inline std::vector<std::string> linesOf(const Pane& pane) {
    std::vector<std::string> lines;
    lines.reserve(static_cast<std::size_t>(pane.lineCount()));
    for (int i = 0; i < pane.lineCount(); ++i) lines.push_back(*pane.lineAt(i));
    return lines;
}

// Scans the text to its end and returns the tokens, "_endfile" excluded.
inline std::vector<std::string> tokensOf(const std::string& text) {
    Session b(text);
    std::vector<std::string> tokens;
    for (int presses = 0; presses < 1000; ++presses) {
        press(b.ws, Button::Scan);
        if (b.ws.registers.lastTokenClass == "_endfile") break;
        tokens.push_back(linesOf(b.ws.tokenHistory).back());
    }
    return tokens;
}

// `witness` is called while each box is open and its result kept in `seen`.
template <class Seen>
struct WitnessSession : Session {
    WitnessSession(std::string text, Seen (*witness)(const ShownBox&, const Workspace&))
        : Session(std::move(text)) {
        boxes.whileOpen = [this, witness](const ShownBox& box) {
            seen.push_back(witness(box, ws));
        };
    }
    std::vector<Seen> seen;
};
