#pragma once
// The 21 semantic actions: the whole translation. They pass values to one another through
// the Data Stack and record symbols, cells and quads in their panes.

#include <string>
#include <string_view>

#include "quad_format.h"
#include "workspace.h"

// Removes the action symbol on top of the Parse Stack and performs it. False when it failed:
// its message has been shown and the workspace reset.
bool runAction(Workspace& ws);

// What the action symbol is for, in a student's words ("emits a goto to ...").
std::string_view actionPurpose(std::string_view symbol);

std::string negateRelop(std::string_view op);
