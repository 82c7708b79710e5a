#pragma once
// A workspace on an in-memory source with recorded boxes, for the core's tests.

#include <string>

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
