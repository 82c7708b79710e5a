#pragma once
// A sentence more for an error at the current token: the keyword that it, or the token before
// it, nearly is ("Did you mean "while"?"), or the string or comment that went round the end of
// the text and so swallowed what followed it.

#include <string>
#include <string_view>

#include "workspace.h"

std::string tokenHint(const Workspace& ws);

// The keyword that word misses by a letter (two from six letters on; a swap of neighbours
// counts one); empty when there is none, word is one, or word is too short to tell.
std::string_view nearKeyword(std::string_view word);
