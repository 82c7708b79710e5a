#include "compile_report.h"

#include <ostream>

#include "ll1_step.h"
#include "quoted_input.h"

namespace {

// The lookahead as the box quotes it, "x", with the bytes of the source shown as messages
// show input: 60 at most, control and high codes spelled out.
std::string shownToken(const std::string& found) {
    if (found.size() < 2 || !found.starts_with('"') || !found.ends_with('"')) return found;
    return '"' + shownInput(std::string_view(found).substr(1, found.size() - 2)) + '"';
}

}  // namespace

void reportCompileFailure(std::ostream& err, const std::string& sourcePath, const Session& s) {
    const FailureReport& failure = s.ws.lastFailure;
    LineColumn where = lineColumnOf(s.source.text(), failure.position);
    err << sourcePath << ':' << where.line << ':' << where.column << ": " << failure.message;
    if (failure.message == ParseErrorText && !failure.expected.empty())
        err << ": expected " << failure.expected << ", found " << shownToken(failure.found);
    err << '\n';
}

void reportCutSource(std::ostream& err, const std::string& sourcePath, const Session& s) {
    if (s.truncated)
        err << sourcePath
            << ": warning: only the first 4999 characters are read; the rest of the file is "
               "not compiled\n";
    else if (s.textAfterCtrlZ)
        err << sourcePath
            << ": warning: the text ends at a Ctrl-Z (byte 26); what follows it is not "
               "compiled\n";
}
