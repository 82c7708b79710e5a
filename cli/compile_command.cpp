// quillonc compile: the QuadFile command pressed twice, with the failure's place on stderr.

#include <ostream>

#include "commands.h"
#include "compile_driver.h"
#include "ll1_step.h"
#include "quad_file.h"
#include "session.h"

namespace {

constexpr int ExitFailed = 1;

bool compiledSuccessfully(const Session& s) {
    return !s.boxes.shown.empty() && s.boxes.shown.back().text == "Compile Successful";
}

void reportFailure(std::ostream& err, const std::string& sourcePath, const Session& s) {
    const RunFailure& failure = s.ws.lastFailure;
    LineColumn where = lineColumnOf(s.source.text(), failure.position);
    err << sourcePath << ':' << where.line << ':' << where.column << ": " << failure.message;
    if (failure.message == ParseErrorText && !failure.expected.empty())
        err << ": expected " << failure.expected << ", found " << failure.found;
    err << '\n';
}

}  // namespace

int compileCommand(const Arguments& args, std::ostream& out, std::ostream& err) {
    bool withOut = args.size() == 3 && args[1] == "-o";
    if (args.size() != 1 && !withOut) {
        err << "quillonc: usage: quillonc compile SOURCE [-o OUT]\n";
        return ExitUsage;
    }
    std::string error;
    std::unique_ptr<Session> session = openSession(args[0], error);
    if (!session) {
        err << "quillonc: cannot read " << args[0] << ": " << error << '\n';
        return ExitUsage;
    }
    compileAll(session->ws);
    if (!compiledSuccessfully(*session)) {
        reportFailure(err, args[0], *session);
        return ExitFailed;
    }
    QuadFileName name = quadFileName(args[0]);
    std::string path = withOut ? args[2] : name.path;
    std::string reason = saveQuadFile(session->ws, path);
    if (!reason.empty()) {
        err << "quillonc: cannot write " << path << ": " << reason << '\n';
        return ExitFailed;
    }
    out << (withOut ? path : "Quad file: " + name.shown) << '\n';
    return 0;
}
