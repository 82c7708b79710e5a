// The results.json that Gradescope's autograder reads: the score, and each test with its name,
// score, max_score, status and output (why it failed). A single submission's tests go by their
// own names, as an autograder grades one student; a class's by "SUBMISSION: TEST".

#include <nlohmann/json.hpp>

#include <ostream>

#include "failure_lines.h"
#include "grade_writers.h"
#include "utf8_text.h"

void writeGradescopeGrades(std::ostream& out, const ClassResults& results) {
    nlohmann::ordered_json tests = nlohmann::ordered_json::array();
    int score = 0;
    for (const SubmissionResult& s : results) {
        score += s.points();
        for (const TestResult& t : s.tests) {
            std::string output;
            if (t.failure)
                for (const std::string& line : failureLines(*t.failure, HighBytes::Kept))
                    output += utf8Text(line) + '\n';
            tests.push_back({
                {"name", utf8Text(results.size() == 1 ? t.test : s.name + ": " + t.test)},
                {"score", t.points},
                {"max_score", t.maxPoints},
                {"status", t.failure ? "failed" : "passed"},
                {"output", output},
            });
        }
    }
    nlohmann::ordered_json json = {{"score", score}, {"tests", tests}};
    out << json.dump(2) << '\n';
}
