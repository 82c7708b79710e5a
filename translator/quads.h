#pragma once
// Quads lines read "N: OP FIRST SECOND THIRD" (10: goto 0 0 2); N is the line's index. The
// third field is the result cell or the jump target, the one that backpatching replaces.

#include <cstdint>
#include <string>
#include <string_view>

#include "pane.h"

std::int16_t emitQuad(std::string_view op, std::int16_t first, std::int16_t second,
                      std::int16_t third, Pane& quads);
void backpatchQuad(std::int16_t quad, std::int16_t target, Pane& quads);
std::int16_t nextQuadNumber(const Pane& quads);
bool hasPlaceholderTarget(const std::string& quadLine);  // third field still -1

// Appends "Quads:" and every quad without its number, each line ended by CR LF.
void writeQuadsSection(std::string& file, const Pane& quads);
