#pragma once
// A text in double quotes, as the messages and the tree's lines quote tokens and symbols.

#include <string>
#include <string_view>

// Built by appending: GCC 12 at -O3 sees a false overlap (-Wrestrict) in "\"" + std::string.
inline std::string quoted(std::string_view text) {
    std::string result(1, '"');
    result += text;
    result += '"';
    return result;
}
