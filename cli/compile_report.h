#pragma once
// How quillonc reports on a source it compiled: SOURCE:LINE:COL: MESSAGE for a failure, and
// SOURCE: warning: ... for a text that was cut on reading.

#include <iosfwd>
#include <string>

#include "session.h"

void reportCompileFailure(std::ostream& err, const std::string& sourcePath, const Session& s);
void reportCutSource(std::ostream& err, const std::string& sourcePath, const Session& s);
