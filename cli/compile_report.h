#pragma once
// How a compilation that quillonc ran has ended, and its failure as SOURCE:LINE:COL: MESSAGE.

#include <iosfwd>
#include <string>

#include "session.h"

bool compiledSuccessfully(const Session& s);
void reportCompileFailure(std::ostream& err, const std::string& sourcePath, const Session& s);
