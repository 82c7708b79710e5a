#pragma once
// A piece of a user's input as a message quotes it: at most 60 bytes, then "...", with codes
// 0-31 written ^@ ... ^_, 127 as ^?, and 128-255 as \xNN, so that a message stays one short
// printable line whatever the input held.

#include <string>
#include <string_view>

inline constexpr std::size_t QuotedBytes = 60;  // of a text, the most a message quotes

// Codes 128-255 as \xNN, or Kept as they are for a writer that turns Latin-1 into UTF-8.
enum class HighBytes { Escaped, Kept };

std::string shownInput(std::string_view text, HighBytes high = HighBytes::Escaped);
// The same between quotes: "then" as the boxes quote tokens, 'x1' as quillonc quotes an
// argument or a line it read.
std::string quotedInput(std::string_view text, char quote = '"');
// The whole text, not cut, with the codes written as shownInput writes them: a name that must
// stay on its line and stay told apart from the others.
std::string printableText(std::string_view text, HighBytes high);
