#pragma once
// The web page that --html OUT asks for: checked before the run, so that a page that would
// replace the source or cannot be written is refused before anything is pressed, and written
// whole when the run is over.

#include <iosfwd>
#include <string>

#include "recorded_run.h"

class HtmlOutput {
public:
    // False, told on err: OUT is the source itself, by any path, or cannot be written.
    bool check(const std::string& path, const std::string& sourcePath, std::ostream& err);
    // The status given, or ExitFailed (told on err) when the page could not be written.
    int write(const RecordedRun& run, int status, std::ostream& err);

private:
    std::string path_;
};
