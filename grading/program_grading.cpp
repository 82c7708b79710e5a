/*
 * Compiles each submission once and runs the program against every test, with the submissions
 * spread over threads. gradeProgram stops at the first obstacle, be it a failure already noted, a
 * compile error or quads that do not read back, and fails every test with that reason. Otherwise
 * runTest feeds in each test's input and compares the output as it is written.
 */
#include "program_grading.h"

#include <sstream>

#include "compile_report.h"
#include "compiled_program.h"
#include "parallel_each.h"
#include "quad_machine.h"

namespace {

// A final line feed adds no empty line: "a\nb\n" gives "a" and "b", and empty text gives no lines.
std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

TestResult failed(const TestCase& test, Failure failure) {
    return {test.name, 0, test.points, std::move(failure)};
}

SubmissionResult failingEveryTest(const std::string& name, const std::vector<TestCase>& tests,
                                  const std::vector<std::string>& message) {
    SubmissionResult result{name, {}};
    for (const TestCase& test : tests) result.tests.push_back(failed(test, {{}, message}));
    return result;
}

TestResult runTest(const Submission& s, const Session& compiled, const QuadProgram& program,
                   const TestCase& test) {
    std::istringstream in(test.input);
    OutputComparison comparison(test.expected);
    std::ostream out(&comparison);
    RunResult run = runQuadProgram(program, in, out, {.maxOutput = MaxGradedOutput});
    // Checked before the comparison, so a run that stopped early fails with its own reason even if
    // its output matched.
    if (run.end != RunEnd::Ended) {
        std::ostringstream message;
        reportRunStop(message, s.shownPath, &compiled, program, run.quad, run.message);
        return failed(test, {{}, linesOf(message.str())});
    }
    if (std::optional<LineDifference> difference = comparison.difference())
        return failed(test, {std::move(difference), {}});
    return {test.name, test.points, test.points, {}};
}

SubmissionResult gradeProgram(const Submission& s, const std::vector<TestCase>& tests) {
    if (!s.failure.empty()) return failingEveryTest(s.name, tests, {s.failure});
    std::unique_ptr<Session> session = openedSession(s.sourcePath, s.source);
    std::ostringstream report;
    if (compileOpenedSource(report, s.shownPath, *session) != 0)
        return failingEveryTest(s.name, tests, linesOf(report.str()));
    // Reads the workspace that the compilation above has filled, so it must come after it. The
    // session is kept for runTest, which needs it to report a stopped run.
    std::optional<QuadProgram> program = compiledProgram(session->ws);
    if (!program)  // the compiler writes only files that read back
        return failingEveryTest(s.name, tests, {s.shownPath + ": the quads do not read back"});
    SubmissionResult result{s.name, {}};
    for (const TestCase& test : tests) result.tests.push_back(runTest(s, *session, *program, test));
    return result;
}

}  // namespace

ClassResults gradePrograms(const std::vector<Submission>& submissions,
                           const std::vector<TestCase>& tests, int jobs) {
    // Sized beforehand so that each worker assigns only its own element and the vector never
    // reallocates under the others; the results keep the submissions' order.
    ClassResults results(submissions.size());
    parallelEach(submissions.size(), jobs,
                 [&](std::size_t i) { results[i] = gradeProgram(submissions[i], tests); });
    return results;
}
