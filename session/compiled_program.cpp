#include "compiled_program.h"

#include "press.h"
#include "quad_file.h"

// A failed compilation empties the panes, and one under way leaves its mode set; an edit since
// sets the reader's modified flag.
bool holdsFinishedCompilation(const Workspace& ws) {
    const std::string* last = ws.quads.lineAt(ws.quads.lineCount() - 1);
    return last && last->ends_with(": end 0 0 0") && ws.stepMode == StepMode::Idle &&
           !ws.source.isModified();
}

std::optional<QuadProgram> compiledProgram(Workspace& ws) {
    if (!holdsFinishedCompilation(ws) && compileAll(ws) != Outcome::Succeeded) return std::nullopt;
    auto parsed = parseQuadProgram(quadFileText(ws));
    if (auto* program = std::get_if<QuadProgram>(&parsed)) return std::move(*program);
    return std::nullopt;  // the compiler writes only files that read back
}
