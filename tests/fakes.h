#pragma once
// A workspace on an in-memory source with recorded boxes, for the core's tests.

#include <string>
#include <vector>

#include "memory_source.h"
#include "recording_boxes.h"
#include "workspace.h"

struct Bench {
    explicit Bench(std::string text = {}) : source(std::move(text)) { source.select(0, 1); }
    MemorySource source;
    RecordingBoxes boxes;
    Workspace ws{source, boxes};
};

inline std::vector<std::string> linesOf(const Pane& pane) {
    std::vector<std::string> lines;
    for (int i = 0; i < pane.lineCount(); ++i) lines.push_back(*pane.lineAt(i));
    return lines;
}

// Message boxes that note, through `witness`, what the workspace held while each box was open:
// a recording made after the fact cannot tell "box, then reset" from "reset, then box".
template <class Seen>
struct WitnessBoxes : MessageBoxes {
    Seen (*witness)(const ShownBox& box, const Workspace& ws) = nullptr;
    const Workspace* ws = nullptr;
    std::vector<Seen> seen;

    BoxAnswer showBox(const std::string& text, const std::string& title, BoxIcon icon,
                      BoxButtons buttons, const std::string& detail = {}) override {
        seen.push_back(witness({text, title, icon, buttons, detail}, *ws));
        return BoxAnswer::Ok;
    }
};

template <class Seen>
struct WitnessBench {
    WitnessBench(std::string text, Seen (*witness)(const ShownBox&, const Workspace&))
        : source(std::move(text)) {
        source.select(0, 1);
        boxes.witness = witness;
        boxes.ws = &ws;
    }
    MemorySource source;
    WitnessBoxes<Seen> boxes;
    Workspace ws{source, boxes};
};
