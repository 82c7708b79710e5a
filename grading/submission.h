#pragma once
// One student's work as the grader is given it: a source file, or a folder that holds exactly
// one .qls (a student's folder). Its name is the file's name without .qls, or the folder's.

#include <string>

#include "source_file.h"

struct Submission {
    std::string name;
    std::string sourcePath;  // the file read, for the session
    std::string shownPath;   // how messages name it: "alice.qls", "bob/main.qls"
    SourceFileText source;
    std::string failure;  // why it cannot be graded, as a message says it; empty once read
};

// Reads the source at once: a source is a few kilobytes, and a folder's listing is best taken
// in one place. A pipe or a device is refused rather than waited for.
Submission readSubmission(const std::string& path);
