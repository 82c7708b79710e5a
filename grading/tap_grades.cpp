// TAP version 13, as TAP consumers read it: a test point per submission and test, named
// "SUBMISSION: TEST", and for a failure a YAML block with why: its first line as the message,
// the lines that show it as a list, each a quoted string so that its blanks stay.

#include <ostream>

#include "failure_lines.h"
#include "grade_writers.h"

namespace {

// A "#" would begin a directive (SKIP, TODO) that turns a failure into no failure.
std::string description(const std::string& submission, const std::string& test) {
    std::string named = submission;
    named.append(": ").append(test);
    std::string text;
    for (char c : printableText(named, HighBytes::Kept)) {
        if (c == '#' || c == '\\') text += '\\';
        text += c;
    }
    return text;
}

std::string yamlQuoted(const std::string& text) {
    std::string quoted = "'";
    for (char c : printableText(text, HighBytes::Kept))
        quoted += c == '\'' ? "''" : std::string(1, c);
    return quoted + "'";
}

}  // namespace

void writeTapGrades(std::ostream& out, const ClassResults& results) {
    std::size_t points = 0;
    for (const SubmissionResult& s : results) points += s.tests.size();
    out << "TAP version 13\n1.." << points << '\n';
    std::size_t number = 0;
    for (const SubmissionResult& s : results) {
        for (const TestResult& t : s.tests) {
            out << (t.failure ? "not ok " : "ok ") << ++number << " - "
                << description(s.name, t.test) << '\n';
            if (!t.failure) continue;
            std::vector<std::string> lines = failureLines(*t.failure, HighBytes::Escaped);
            out << "  ---\n  message: " << yamlQuoted(lines[0]) << '\n';
            if (lines.size() > 1) out << "  detail:\n";
            for (std::size_t i = 1; i < lines.size(); ++i)
                out << "    - " << yamlQuoted(lines[i]) << '\n';
            out << "  ...\n";
        }
    }
}
