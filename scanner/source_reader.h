#pragma once
// Reading the source one character at a time through the editor's selection, which is the
// read position: the highlighted character is always the next one to be read.

#include <string_view>

#include "workspace.h"

inline constexpr int LineBreakCode = 0;   // a CR LF pair
inline constexpr int EndOfTextCode = 26;  // the end of the text, or a Ctrl-Z inside it

int readSourceChar(Workspace& ws);
int nextChar(Workspace& ws);  // readSourceChar behind a one-character pushback
void showChar(Workspace& ws, int code);
int shownCharCode(std::string_view line);  // the code of a Characters line; -1: "Epsilon"
int markTokenBoundary(Workspace& ws);      // "Epsilon" on the Characters pane; yields state 0

// The source position of the character the next nextChar delivers: the pushed-back one, the
// first after an edit, or the selection's start. The text's length at its end.
int nextReadPosition(const Workspace& ws);
