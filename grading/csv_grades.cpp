// A spreadsheet's csv: a header "submission,TEST...,total" and a row of points per submission,
// quoted as RFC 4180 says (CR LF line ends). A cell that would begin with "=", "+", "-" or "@"
// begins with "'", so that a spreadsheet takes a name for text and never for a formula.

#include <ostream>

#include "grade_writers.h"
#include "quoted_input.h"

namespace {

std::string cell(const std::string& name) {
    std::string text = printableText(name, HighBytes::Kept);
    if (!text.empty() && std::string_view("=+-@").find(text[0]) != std::string_view::npos)
        text.insert(0, 1, '\'');
    if (text.find_first_of(",\"") == std::string::npos) return text;
    std::string quoted = "\"";
    for (char c : text) quoted += c == '"' ? "\"\"" : std::string(1, c);
    return quoted + '"';
}

}  // namespace

void writeCsvGrades(std::ostream& out, const ClassResults& results) {
    out << "submission";
    if (!results.empty())
        for (const TestResult& t : results[0].tests) out << ',' << cell(t.test);
    out << ",total\r\n";
    for (const SubmissionResult& s : results) {
        out << cell(s.name);
        for (const TestResult& t : s.tests) out << ',' << t.points;
        out << ',' << s.points() << "\r\n";
    }
}
