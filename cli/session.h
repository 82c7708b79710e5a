#pragma once
// A workspace as right after start-up and File > Open of a source file, with message boxes
// that are recorded instead of shown.

#include <memory>
#include <string>

#include "memory_source.h"
#include "recording_boxes.h"
#include "workspace.h"

struct Session {
    MemorySource source;
    RecordingBoxes boxes;
    Workspace ws{source, boxes};
};

// nullptr when the file cannot be read; error then holds the system's reason.
std::unique_ptr<Session> openSession(const std::string& path, std::string& error);

struct LineColumn {
    int line;
    int column;
};
LineColumn lineColumnOf(const std::string& text, int position);  // both 1-based
