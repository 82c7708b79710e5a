#pragma once
// The formats that quillonc grade writes a class's results in, by the names --format takes.

#include <iosfwd>
#include <string>
#include <string_view>

#include "class_results.h"

using GradesWriter = void (*)(std::ostream& out, const ClassResults& results);

// nullptr for a name that is no format.
GradesWriter gradesWriterNamed(std::string_view name);
std::string gradeFormatNames();  // "text, junit, ... or csv", for a message
