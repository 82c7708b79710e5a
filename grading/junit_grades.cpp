// JUnit XML, as CI systems read it: a testsuite per submission, a testcase per test, and a
// failure whose message is the first line of why and whose text is all of it. No times, so
// that the same class gives the same file.

#include <ostream>

#include "failure_lines.h"
#include "grade_writers.h"
#include "utf8_text.h"

namespace {

std::string xmlText(std::string_view latin1) {
    std::string xml;
    for (char c : utf8Text(latin1)) {
        switch (c) {
        case '&': xml += "&amp;"; break;
        case '<': xml += "&lt;"; break;
        case '>': xml += "&gt;"; break;
        case '"': xml += "&quot;"; break;
        default: xml += c;
        }
    }
    return xml;
}

std::size_t failures(const SubmissionResult& s) {
    std::size_t count = 0;
    for (const TestResult& t : s.tests) count += t.failure ? 1U : 0U;
    return count;
}

}  // namespace

void writeJunitGrades(std::ostream& out, const ClassResults& results) {
    std::size_t tests = 0;
    std::size_t failed = 0;
    for (const SubmissionResult& s : results) {
        tests += s.tests.size();
        failed += failures(s);
    }
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        << "<testsuites tests=\"" << tests << "\" failures=\"" << failed << "\">\n";
    for (const SubmissionResult& s : results) {
        std::string suite = xmlText(s.name);
        out << "  <testsuite name=\"" << suite << "\" tests=\"" << s.tests.size()
            << "\" failures=\"" << failures(s) << "\">\n";
        for (const TestResult& t : s.tests) {
            out << "    <testcase classname=\"" << suite << "\" name=\"" << xmlText(t.test) << '"';
            if (!t.failure) {
                out << "/>\n";
                continue;
            }
            std::vector<std::string> lines = failureLines(*t.failure, HighBytes::Kept);
            out << ">\n      <failure message=\"" << xmlText(lines[0]) << "\">";
            for (std::size_t i = 0; i < lines.size(); ++i)
                out << (i > 0 ? "\n" : "") << xmlText(lines[i]);
            out << "</failure>\n    </testcase>\n";
        }
        out << "  </testsuite>\n";
    }
    out << "</testsuites>\n";
}
