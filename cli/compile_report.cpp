#include "compile_report.h"

#include <ostream>

#include "ll1_step.h"

void reportCompileFailure(std::ostream& err, const std::string& sourcePath, const Session& s) {
    const FailureReport& failure = s.ws.lastFailure;
    LineColumn where = lineColumnOf(s.source.text(), failure.position);
    err << sourcePath << ':' << where.line << ':' << where.column << ": " << failure.message;
    if (failure.message == ParseErrorText && !failure.expected.empty())
        err << ": expected " << failure.expected << ", found " << failure.found;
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
