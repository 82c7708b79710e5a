#pragma once
// The colours of a program's tokens, as the Source Code pane and the exported page show them:
// dark enough on white to read on a projector.

#include <array>
#include <string_view>

#include "scanner.h"

struct TokenColouring {
    std::string_view tokenClass;  // "keyword": every reserved word
    int red, green, blue;
    bool bold;
    bool italic;
};

// clang-format off
inline constexpr std::array<TokenColouring, 6> TokenColourings = {{
    {"keyword",     0,   0,   160, true,  false},
    {"_identifier", 0,   90,  110, false, false},
    {"_number",     150, 0,   150, false, false},
    {"_string",     0,   120, 0,   false, false},
    {"_comment",    110, 110, 110, false, true},
    {"_relop",      170, 60,  0,   true,  false},
}};
// clang-format on

// The entry of a token's class in TokenColourings, or -1 for a token shown plain.
inline int colouringIndex(std::string_view tokenClass) {
    std::string_view key = isKeyword(tokenClass) ? "keyword" : tokenClass;
    for (std::size_t i = 0; i < TokenColourings.size(); ++i)
        if (TokenColourings[i].tokenClass == key) return static_cast<int>(i);
    return -1;
}
