#pragma once
// A quad as a student reads it, with the names of its cells: "quad 2: if i >= max goto 11",
// "quad 8: t12 := i + 1", "quad 3: readln a[i]". A jump not yet backpatched goes to "?".

#include <string>
#include <string_view>

#include "memory_names.h"

// `line` as the Quads pane holds it, "N: OP FIRST SECOND THIRD".
std::string quadInWords(std::string_view line, const MemoryNames& names);
