// quillonc compile: the QuadFile command pressed twice, with the failure's place on stderr.

#include <ostream>

#include "commands.h"
#include "compile_report.h"
#include "press.h"
#include "quad_file.h"
#include "session.h"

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
    if (compileAll(session->ws) != Outcome::Succeeded) {
        reportCompileFailure(err, args[0], *session);
        return ExitFailed;
    }
    reportWarnings(err, args[0], *session);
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
