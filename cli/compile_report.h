#pragma once
// A failed compilation as quillonc reports it: SOURCE:LINE:COL: MESSAGE.

#include <iosfwd>
#include <string>

#include "session.h"

void reportCompileFailure(std::ostream& err, const std::string& sourcePath, const Session& s);
