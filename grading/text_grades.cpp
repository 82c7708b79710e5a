// The text format, for a teacher's terminal: a line "NAME: P/T points" per submission, then
// each failed test with why, its further lines indented below it.

#include <ostream>

#include "failure_lines.h"
#include "grade_writers.h"

void writeTextGrades(std::ostream& out, const ClassResults& results) {
    for (const SubmissionResult& s : results) {
        out << printableText(s.name, HighBytes::Kept) << ": " << s.points() << '/' << s.maxPoints()
            << " points\n";
        for (const TestResult& t : s.tests) {
            if (!t.failure) continue;
            std::vector<std::string> lines = failureLines(*t.failure, HighBytes::Escaped);
            out << "  " << printableText(t.test, HighBytes::Kept) << ": " << lines[0] << '\n';
            for (std::size_t i = 1; i < lines.size(); ++i) out << "    " << lines[i] << '\n';
        }
    }
}
