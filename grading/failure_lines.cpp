/*
 * Words a Failure for the grade writers: a message passes through unchanged, and a LineDifference
 * becomes expected against got.
 */
#include "failure_lines.h"

namespace {

std::string quotedLine(const std::optional<std::string>& line, std::size_t from, HighBytes high) {
    if (!line) return "the end of the output";
    return '"' + std::string(from > 0 ? "..." : "") + shownInput(*line, high) + '"';
}

}  // namespace

std::vector<std::string> failureLines(const Failure& failure, HighBytes high) {
    if (!failure.difference) return failure.message;
    const LineDifference& d = *failure.difference;
    // The column is stored 0-based and shown 1-based: 150 is told as column 151.
    std::string where = "line " + std::to_string(d.line);
    // Far into a long line, the quotes begin near the difference: say where that is.
    if (d.from > 0) where += ", column " + std::to_string(d.column + 1);
    std::vector<std::string> lines{where + ": expected " + quotedLine(d.expected, d.from, high) +
                                   ", got " + quotedLine(d.actual, d.from, high)};
    if (d.before)
        lines.push_back("line " + std::to_string(d.line - 1) +
                        ", the same in both: " + quotedLine(d.before, 0, high));
    return lines;
}
