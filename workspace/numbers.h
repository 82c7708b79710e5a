#pragma once
// Every number on a pane line is a signed 16-bit value in plain decimal.

#include <cstdint>
#include <string>
#include <string_view>

std::string decimalText(int value);

// Leading blanks, an optional sign and digits up to the end; anything else (or a magnitude
// above 2147483647) reads as 0. The value is then reduced modulo 65536.
std::int16_t numberFromText(std::string_view text);
