#pragma once
// The program that the panes hold, as a run takes it: the quad file's text read back, so that
// a run sees exactly what QuadFile would write.

#include <optional>

#include "quad_program.h"
#include "workspace.h"

// The panes hold a finished, successful compilation of the text as it stands.
bool holdsFinishedCompilation(const Workspace& ws);

// Compiles first (compileAll, with its closing box) unless the panes hold a finished,
// successful compilation of the current text; nothing when that compilation fails.
std::optional<QuadProgram> compiledProgram(Workspace& ws);
