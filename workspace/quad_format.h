#pragma once
// The quad file's format, shared by the translator that writes it and the runner that reads it:
// three headed sections of data lines, each led by one blank, CR LF line ends.
//
//   Integers:     one cell's initial value a line, address = line index
//   Strings:      one string literal a line, quotes included
//   Quads:        "OP FIRST SECOND THIRD" a line, quad number = line index

#include <array>
#include <cstddef>
#include <string_view>

inline constexpr std::string_view IntegersHeading = "Integers:";
inline constexpr std::string_view StringsHeading = "Strings:";
inline constexpr std::string_view QuadsHeading = "Quads:";

// ORDER OPERATORS
enum class QuadOperator {
    Assign,
    Add,
    Subtract,
    Multiply,
    Divide,
    Subscript,
    Equal,
    NotEqual,
    Less,
    GreaterEqual,
    Greater,
    LessEqual,
    Goto,
    Readln,
    Write,
    Writeln,
    End,
};

// ORDER OPERATORS
// clang-format off
inline constexpr std::array<std::string_view, 17> OperatorTexts = {
    ":=", "+", "-", "*", "/", ":=[]",
    "=", "<>", "<", ">=", ">", "<=",
    "goto", "readln", "write", "writeln", "end",
};
// clang-format on
static_assert(OperatorTexts.size() == static_cast<std::size_t>(QuadOperator::End) + 1);

constexpr std::string_view operatorText(QuadOperator op) {
    return OperatorTexts[static_cast<std::size_t>(op)];
}

// The first field of an I/O quad, and the operand's tag on the Data Stack while compiling.
enum IoKind : int { IoScalar = 1, IoArrayCell = 2, IoString = 3 };
