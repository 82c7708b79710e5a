#pragma once
// Where the help page on the compiler (compiler.html) tells about what the press in effect did:
// the anchor of its concept, "concept-..." or "action-NAME" for an action.

#include <string>

#include "history.h"

// The anchor for the latest press in effect, the workspace as it left it; the page's top
// ("concepts") before the first press.
std::string helpAnchorInEffect(const History& history, const Workspace& ws);
