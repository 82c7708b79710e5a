#pragma once
// A piece of a user's input as a message quotes it: at most 60 bytes, then "...", with codes
// 0-31 written ^@ ... ^_, 127 as ^?, and 128-255 as \xNN, so that a message stays one short
// printable line whatever the input held.

#include <string>
#include <string_view>

std::string shownInput(std::string_view text);
// The same between quotes: "then" as the boxes quote tokens, 'x1' as quillonc quotes an
// argument or a line it read.
std::string quotedInput(std::string_view text, char quote = '"');
