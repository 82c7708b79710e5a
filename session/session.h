#pragma once
// A workspace without a window: the source held in memory and message boxes that are recorded
// instead of shown. quillonc, the tests, the fuzzer and the benchmarks all press through one.

#include <memory>
#include <string>

#include "headless_boxes.h"
#include "memory_source.h"
#include "workspace.h"

struct SourceFileText;

struct Session {
    // As right after start-up with this text typed in: the reader's selection at [0, 1).
    explicit Session(std::string text = {}) : source(std::move(text)) { source.select(0, 1); }
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    MemorySource source;
    HeadlessBoxes boxes;
    Workspace ws{source, boxes};
    // As openSession found the file: cut at 4999 characters, or at a Ctrl-Z with more behind.
    bool truncated = false;
    bool textAfterCtrlZ = false;
};

// As right after start-up and File > Open of the file; nullptr when the file cannot be read,
// error then holding the system's reason.
std::unique_ptr<Session> openSession(const std::string& path, std::string& error);
// The same for a file already read without error.
std::unique_ptr<Session> openedSession(const std::string& path, SourceFileText file);

// Line and column (both 1-based) of a position in a text held as a file holds it (CR LF).
LineColumn lineColumnOf(const std::string& text, int position);
