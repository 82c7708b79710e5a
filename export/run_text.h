#pragma once
// A recorded run as text, exactly as quillonc trace --each --explain prints its presses.

#include <iosfwd>

#include "recorded_run.h"

// Every press as `quillonc trace --each --explain` prints it, then the end line.
void writeRunText(std::ostream& out, const RecordedRun& run);
