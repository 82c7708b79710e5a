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
