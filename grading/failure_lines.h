#pragma once
// Why a test failed, as every format tells it: a first line that sums it up (`line 3: expected
// "6", got "5"`, or a message's first line), then the lines that show it (the line before the
// one that differs; a source line and its caret).

#include <string>
#include <vector>

#include "class_results.h"
#include "quoted_input.h"

// The program's output is quoted as messages quote input, its codes 128-255 as `high` says.
std::vector<std::string> failureLines(const Failure& failure, HighBytes high);
