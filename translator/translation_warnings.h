#pragma once
// The mistakes that compile: the actions do what the language says, and these say where that is
// probably not what the student meant. Each warning stands at the token it is about.

#include <cstdint>
#include <string_view>

#include "workspace.h"

// A number literal whose written value is above 32767: it becomes another value.
void warnLargeLiteral(Workspace& ws, std::string_view digits, std::int16_t value,
                      SourceRange token);
// An array size written outside 1 to 32767; cells is what each array gets.
void warnArraySize(Workspace& ws, std::string_view digits, int cells, SourceRange token);
// A value stored into the cell at address by ("the assignment", "readln"): not a constant's.
void warnStore(Workspace& ws, std::int16_t address, SourceRange token, std::string_view by);
// readln, write or writeln of the cell at address: not a whole array. effect: what happens then
// ("readln reads only into its first element").
void warnWholeArray(Workspace& ws, std::int16_t address, SourceRange token,
                    std::string_view effect);
// A subscript: the symbol at array must be an array, and a constant index inside it.
void warnSubscript(Workspace& ws, std::int16_t array, SourceRange arrayToken, std::int16_t index,
                   SourceRange indexToken);
