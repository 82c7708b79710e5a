#pragma once
// What the core's tests share beyond the headless Session: reading a pane's lines, and a
// session that notes what the workspace held while each box was open.

#include <string>
#include <vector>

#include "session.h"

inline std::vector<std::string> linesOf(const Pane& pane) {
    std::vector<std::string> lines;
    for (int i = 0; i < pane.lineCount(); ++i) lines.push_back(*pane.lineAt(i));
    return lines;
}

// `witness` is called while each box is open and its result kept in `seen`.
template <class Seen>
struct WitnessSession : Session {
    WitnessSession(std::string text, Seen (*witness)(const ShownBox&, const Workspace&))
        : Session(std::move(text)) {
        boxes.whileOpen = [this, witness](const ShownBox& box) { seen.push_back(witness(box, ws)); };
    }
    std::vector<Seen> seen;
};
