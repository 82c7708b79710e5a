#pragma once
// The scanner's automaton: 19 states by the 128 ASCII codes.

#include <array>
#include <cstdint>

inline constexpr int ScannerStates = 19;
inline constexpr int TableColumns = 128;

using NextStateRow = std::array<std::uint8_t, TableColumns>;
extern const std::array<NextStateRow, ScannerStates> NextStateTable;

// Codes 128-255 have no column; they take the entries of column 127 (DEL), which has no
// meaning in any state.
inline constexpr int NeutralColumn = 127;
int nextState(int state, int code);
