#pragma once
// The web page that --html OUT asks for: opened before the run, so that a path that cannot be
// written is told at once, and written when the run is over.

#include <fstream>
#include <iosfwd>
#include <string>

#include "run_record.h"

class HtmlOutput {
public:
    bool open(const std::string& path, std::ostream& err);  // false: told on err
    // The status given, or ExitFailed (told on err) when the page could not be written.
    int write(const RunRecord& run, int status, std::ostream& err);

private:
    std::string path_;
    std::ofstream page_;
};
