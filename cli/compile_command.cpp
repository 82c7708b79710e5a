// quillonc compile: the QuadFile command pressed twice, with the failure's place on stderr.

#include <ostream>

#include "commands.h"
#include "compile_report.h"
#include "file_identity.h"
#include "press.h"
#include "quad_file.h"
#include "session.h"

namespace {

constexpr OptionRule CompileOptions[] = {{"-o", "a file name (-o OUT)"}};

}  // namespace

int compileCommand(const Arguments& args, std::ostream& out, std::ostream& err) {
    std::string error;
    std::optional<CommandLine> line = parseCommandLine(args, CompileOptions, error);
    if (line && line->help) {
        out << CompileUsage;
        return 0;
    }
    // Both failures share one string. When parsing fails, `line` is empty and `error` is already
    // set; otherwise the operand check overwrites it, with "" for exactly one operand. The single
    // test that follows therefore also guarantees that `line` holds a value from there on.
    if (line) error = operandCountError(*line, 1, "compile needs a SOURCE");
    if (!error.empty()) return usageError(err, error);

    const std::string& sourcePath = line->operands[0];
    bool withOut = line->has("-o");
    // Reading a pipe takes its bytes; say so before anything is read.
    if (!withOut && fileKind(sourcePath) == FileKind::Other)
        return usageError(err, sourcePath + " is not a plain file; name the quad file with -o OUT");
    int status = 0;
    std::unique_ptr<Session> session = compileSource(err, sourcePath, status);
    if (!session) return status;
    QuadFileName name = quadFileName(sourcePath);
    std::string path = withOut ? line->value("-o") : name.path;
    // Tested before saving because the write would replace the program just compiled. With source
    // a.qls, `-o ./a.qls` ends here although the two spellings differ.
    if (isSameFile(path, sourcePath)) {
        err << "quillonc: the quad file " << path << " is the source " << sourcePath
            << " itself; nothing was written\n";
        return ExitFailed;
    }
    std::string reason = saveQuadFile(session->ws, path);
    if (!reason.empty()) {
        err << "quillonc: cannot write " << path << ": " << reason << '\n';
        return ExitFailed;
    }
    // The shown name is derived from the source even when -o chose another file; the second line
    // gives the path that was written.
    out << QuadFileStatusPrefix << name.shown << '\n' << path << '\n';
    return 0;
}
