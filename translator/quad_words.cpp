/*
 * Rewrites one line of the Quads pane as a sentence. The line is split into number, operator and
 * three fields; the operator then decides which fields are cells to be named, which is a jump
 * target and which selects a form of input or output.
 */
#include "quad_words.h"

#include <algorithm>
#include <array>

#include "numbers.h"
#include "quad_format.h"

namespace {

// The number and operator are views into the line that was split, so they are valid no longer than
// that line.
struct QuadFields {
    std::string_view number;
    std::string_view op;
    std::array<int, 3> field{};
};

// The words of the line after its number; a field that is missing reads as 0.
QuadFields partsOf(std::string_view line) {
    QuadFields quad;
    std::size_t colon = line.find(':');
    quad.number = line.substr(0, colon);
    std::string_view rest = colon == std::string_view::npos ? "" : line.substr(colon + 1);
    auto word = [&rest] {
        // With nothing left but blanks, the search returns npos; taking the smaller of it and the
        // size keeps remove_prefix in range and yields an empty word.
        rest.remove_prefix(std::min(rest.find_first_not_of(' '), rest.size()));
        std::string_view w = rest.substr(0, rest.find(' '));
        rest.remove_prefix(w.size());
        return w;
    };
    quad.op = word();
    for (int& field : quad.field) field = numberFromText(word());
    return quad;
}

std::string target(int quad) { return quad == -1 ? "?" : decimalText(quad); }

// The first field selects the operand's form. Only an array cell uses the second field, as the
// array, with the third as its subscript; a string looks its third field up in String Memory, not
// among the cells.
std::string operandOf(const QuadFields& q, const MemoryNames& names) {
    switch (q.field[0]) {
    case IoScalar: return " " + names.cell(q.field[2]);
    case IoArrayCell: return " " + names.cell(q.field[1]) + '[' + names.cell(q.field[2]) + ']';
    case IoString: return " " + names.string(q.field[2]);
    default: return "";  // writeln alone
    }
}

std::string statementOf(const QuadFields& q, const MemoryNames& names) {
    const auto& [a, b, c] = q.field;
    std::string op(q.op);
    auto known = std::ranges::find(OperatorTexts, q.op);
    if (known == OperatorTexts.end())
        return op + ' ' + decimalText(a) + ' ' + decimalText(b) + ' ' + decimalText(c);
    // The position in OperatorTexts is used as the enum value, so both must keep the same order.
    switch (static_cast<QuadOperator>(known - OperatorTexts.begin())) {
    case QuadOperator::Assign: return names.cell(c) + " := " + names.cell(a);
    case QuadOperator::Add:
    case QuadOperator::Subtract:
    case QuadOperator::Multiply:
    case QuadOperator::Divide:
        return names.cell(c) + " := " + names.cell(a) + ' ' + op + ' ' + names.cell(b);
    case QuadOperator::Subscript:
        return names.cell(c) + " := " + names.cell(a) + '[' + names.cell(b) + ']';
    case QuadOperator::Equal:
    case QuadOperator::NotEqual:
    case QuadOperator::Less:
    case QuadOperator::GreaterEqual:
    case QuadOperator::Greater:
    case QuadOperator::LessEqual:
        // The third field is a quad number here, not a cell: "2: >= 4 5 11" compares cells 4 and 5
        // and ends in "goto 11".
        return "if " + names.cell(a) + ' ' + op + ' ' + names.cell(b) + " goto " + target(c);
    case QuadOperator::Goto: return "goto " + target(c);
    case QuadOperator::Readln:
    case QuadOperator::Write:
    case QuadOperator::Writeln: return op + operandOf(q, names);
    case QuadOperator::End: break;
    }
    return op;
}

}  // namespace

std::string quadInWords(std::string_view line, const MemoryNames& names) {
    QuadFields quad = partsOf(line);
    return "quad " + std::string(quad.number) + ": " + statementOf(quad, names);
}
