#pragma once
// Compiling is parsing with the action symbols kept on the stack and run when they reach
// the top.

#include "workspace.h"

void compileStep(Workspace& ws);  // one press of Compile
// Runs to the end of the compilation under way, or of a new one; exactly one closing box.
void compileAll(Workspace& ws);
