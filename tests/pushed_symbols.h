#pragma once
// What an expansion puts on the Parse Stack, for tests that read a press off the stack.

#include <sstream>
#include <string>
#include <vector>

#include "grammar_tables.h"

// The symbols a production puts on the Parse Stack, top last, as the mode keeps them.
inline std::vector<std::string> pushedBy(int production, bool withActions) {
    std::vector<std::string> words;
    std::istringstream side{std::string(Productions[static_cast<std::size_t>(production)])};
    for (std::string word; side >> word;)
        if (withActions || word[0] != '{') words.push_back(word);
    return {words.rbegin(), words.rend()};
}
