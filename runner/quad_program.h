#pragma once
// A compiled program as its quad file holds it: the Integer Memory's cells with their initial
// values, the String Memory's literals and the quads, each addressed by its position.

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "quad_format.h"

struct Quad {
    QuadOperator op;
    std::int16_t first;
    std::int16_t second;
    std::int16_t third;
};

struct QuadProgram {
    std::vector<std::int16_t> integers;  // initial cell values, address = index
    std::vector<std::string> strings;    // literals as written, quotes included
    std::vector<Quad> quads;             // quad number = index
};

struct QuadFileError {
    int line;  // 1-based line of the file that is wrong
    std::string reason;
};

// LF or CR LF line ends; every data line begins with one blank.
std::variant<QuadProgram, QuadFileError> parseQuadProgram(std::string_view text);

// The quad as the Quads pane shows it after its number: "op first second third".
std::string quadText(const Quad& quad);
