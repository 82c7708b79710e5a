#include "compiled_program.h"

#include "press.h"
#include "quad_file.h"

// The record that pressing Compile keeps: the text its run began on, and its success box. A
// reset (any new run, New, Open) clears the success; an edit shows as another text.
bool holdsFinishedCompilation(const Workspace& ws) {
    return ws.hidden.compileFinished && sourceText(ws.source) == ws.sideLists.compiledText;
}

std::optional<QuadProgram> compiledProgram(Workspace& ws) {
    if (!holdsFinishedCompilation(ws) && compileAll(ws) != Outcome::Succeeded) return std::nullopt;
    auto parsed = parseQuadProgram(quadFileText(ws));
    if (auto* program = std::get_if<QuadProgram>(&parsed)) return std::move(*program);
    return std::nullopt;  // the compiler writes only files that read back
}
