#pragma once
// A run as one self-contained web page: the eleven panes laid out as in the window, stepped
// through press by press in any browser, with no network and no other files. Bytes are shown
// as the characters of the same codes (Latin-1); the page itself is UTF-8.

#include <iosfwd>

#include "recorded_run.h"

void writeRunPage(std::ostream& out, const RecordedRun& run);
