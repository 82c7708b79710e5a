#pragma once
// What could come next where a parse stops at a symbol: the terminals whose cell in the
// symbol's row begins the production it selects and, where the symbol can vanish, what the
// symbols below it on the Parse Stack could begin with. Derived from the tables alone, so that
// an error names only what the parse would really have taken.

#include <string>
#include <string_view>
#include <vector>

#include "pane.h"

// The terminals' names in column order; below: the Parse Stack under the symbol, top last.
std::vector<std::string> expectedTerminals(std::string_view symbol, const Pane& below);
