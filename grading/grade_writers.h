#pragma once
// Each format's writer, one file each; grade_format.cpp names them.

#include <iosfwd>

#include "class_results.h"

void writeTextGrades(std::ostream& out, const ClassResults& results);
void writeJunitGrades(std::ostream& out, const ClassResults& results);
void writeTapGrades(std::ostream& out, const ClassResults& results);
void writeGradescopeGrades(std::ostream& out, const ClassResults& results);
void writeCsvGrades(std::ostream& out, const ClassResults& results);
