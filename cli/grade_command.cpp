// quillonc grade: a class's programs graded against a folder of tests, or its exam answers
// against the exercise's run, the results written in one of the formats that teachers' tools
// read. Every submission is graded, whatever it holds;
// only the command's own arguments stop it.

#include <algorithm>
#include <filesystem>
#include <numeric>
#include <optional>
#include <ostream>
#include <sstream>
#include <thread>

#include "answers_grading.h"
#include "commands.h"
#include "file_identity.h"
#include "grade_format.h"
#include "program_grading.h"
#include "quoted_input.h"
#include "whole_file.h"

namespace {

// Bounds both the default taken from the processor count and the value given with --jobs.
constexpr long long MaxJobs = 256;

constexpr OptionRule GradeOptionRules[] = {
    {"--format", "a format (text, junit, tap, gradescope or csv)"},
    {"-o", "a file name (-o OUT)"},
    {"--jobs", PositiveNumber},
    {"--answers", ""},
};

struct GradeArguments {
    std::string tests;  // with --answers, the exercise file
    std::vector<std::string> submissions;
    GradesWriter write = nullptr;
    std::optional<std::string> out{};
    int jobs = 1;
};

int processors() {
    // The library may report 0 when the number of processors is unknown; the clamp turns that into
    // 1, so there is at least one job.
    auto count = static_cast<long long>(std::thread::hardware_concurrency());
    return static_cast<int>(std::clamp(count, 1LL, MaxJobs));
}

// nullopt with the error said when an argument is wrong.
std::optional<GradeArguments> gradeArguments(const CommandLine& line, std::string& error) {
    // The first operand is the tests or the exercise, and at least one more must follow. The
    // message depends on whether one or both are absent and on --answers.
    if (line.operands.size() < 2) {
        if (line.has("--answers"))
            error = line.operands.empty() ? "grade --answers needs EXERCISE and an ANSWERS file"
                                          : "grade --answers needs an ANSWERS file after EXERCISE";
        else
            error = line.operands.empty() ? "grade needs TESTS and a SUBMISSION"
                                          : "grade needs a SUBMISSION after TESTS";
        return std::nullopt;
    }
    // Fills `tests` and `submissions` in the order they are declared; the remaining members keep
    // their defaults until set below.
    GradeArguments grade{line.operands[0], {line.operands.begin() + 1, line.operands.end()}};
    std::string format = line.has("--format") ? line.value("--format") : "text";
    grade.write = gradesWriterNamed(format);
    if (!grade.write) {
        error = "--format needs " + gradeFormatNames() + ", not " + quotedInput(format, '\'');
        return std::nullopt;
    }
    if (line.has("-o")) grade.out = line.value("-o");
    grade.jobs = processors();
    if (line.has("--jobs")) {
        // The upper bound passed here keeps the later conversion to int in range. On failure
        // positiveNumber has already filled `error`.
        std::optional<long long> jobs = positiveNumber(line, "--jobs", error, MaxJobs);
        if (!jobs) return std::nullopt;
        grade.jobs = static_cast<int>(*jobs);
    }
    return grade;
}

// The submissions in byte order of their names; nullopt with error when two share a name.
std::optional<std::vector<Submission>> readSubmissions(const std::vector<std::string>& paths,
                                                       std::string& error) {
    std::vector<Submission> submissions;
    submissions.reserve(paths.size());
    for (const std::string& path : paths) submissions.push_back(readSubmission(path));
    // Sorts indices rather than the submissions themselves, so one index still finds both a
    // submission and the path it was read from, which the message about a shared name needs.
    std::vector<std::size_t> order(paths.size());
    std::iota(order.begin(), order.end(), 0);
    // A stable sort leaves equal names in command-line order, so the message lists their paths as
    // they were typed.
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        return submissions[a].name < submissions[b].name;
    });
    // After sorting, equal names are neighbours, so comparing each with the one before is enough.
    // Names b, a, b give the order 1, 0, 2, and the clash appears at i = 2, between the first and
    // third paths.
    for (std::size_t i = 1; i < order.size(); ++i) {
        if (submissions[order[i - 1]].name != submissions[order[i]].name) continue;
        error = "two submissions are named " + quotedInput(submissions[order[i]].name, '\'') +
                ": " + paths[order[i - 1]] + " and " + paths[order[i]];
        return std::nullopt;
    }
    std::vector<Submission> sorted;
    sorted.reserve(order.size());
    // Moving empties the originals, so it waits until no name or message needs them. Each index
    // occurs once, so no submission is moved twice.
    for (std::size_t i : order) sorted.push_back(std::move(submissions[i]));
    return sorted;
}

// Empty when OUT may be written: not into the tests or a student's folder, not over a
// submission, and to a place that takes the file.
std::string outRefusal(const std::string& out, const GradeArguments& grade) {
    // A bare name such as grades.csv has an empty parent path; "." stands for the current folder,
    // so that the folder comparisons below have something to compare.
    std::string folder = std::filesystem::path(out).parent_path().string();
    if (folder.empty()) folder = ".";
    if (isSameFile(folder, grade.tests))
        return out + " is in the tests folder " + grade.tests + "; nothing was written";
    const std::vector<std::string>& given = grade.submissions;
    auto same = std::find_if(given.begin(), given.end(),
                             [&out](const std::string& path) { return isSameFile(out, path); });
    if (same != given.end())
        return out + " is the submission " + *same + " itself; nothing was written";
    // A submission may be a folder, and a result file placed in it would mix with the student's
    // own files. The kind is tested first, so plain files are passed over.
    auto holding = std::find_if(given.begin(), given.end(), [&folder](const std::string& path) {
        return fileKind(path) == FileKind::Directory && isSameFile(folder, path);
    });
    if (holding != given.end())
        return out + " is in the student's folder " + *holding + "; nothing was written";
    std::string reason = wholeWriteRefusal(out);
    return reason.empty() ? "" : "cannot write " + out + ": " + reason;
}

}  // namespace

int gradeCommand(const Arguments& args, std::ostream& out, std::ostream& err) {
    std::string error;
    std::optional<CommandLine> line = parseCommandLine(args, GradeOptionRules, error);
    if (line && line->help) {
        out << GradeUsage;
        return 0;
    }
    std::optional<GradeArguments> grade;
    // Skipped when parsing failed. In either case an empty `grade` means that `error` already
    // holds the reason.
    if (line) grade = gradeArguments(*line, error);
    if (!grade) return usageError(err, error);
    // Which of these are filled depends on --answers: either `exercise` alone, or `tests` and
    // `submissions` together. The choice of grader below relies on this.
    std::optional<Exercise> exercise;
    std::optional<std::vector<TestCase>> tests;
    std::optional<std::vector<Submission>> submissions;
    if (line->has("--answers")) {
        exercise = readExerciseFile(grade->tests, error);
        if (!exercise)
            return usageError(err, "cannot read the exercise " + grade->tests + ": " + error);
    } else {
        tests = readTestCases(grade->tests, error);
        if (!tests) return usageError(err, error);
        submissions = readSubmissions(grade->submissions, error);
        if (!submissions) return usageError(err, error);
    }
    // Refused before the grading, which may take a while.
    if (grade->out) {
        std::string refusal = outRefusal(*grade->out, *grade);
        if (!refusal.empty()) {
            err << "quillonc: " << refusal << '\n';
            return ExitFailed;
        }
    }
    // Only the chosen branch is evaluated, so the optionals left empty are not dereferenced.
    // Answer files are handed on as paths, while programs were already read and sorted; the job
    // count applies to programs only.
    ClassResults results = exercise ? gradeAnswers(*exercise, grade->submissions)
                                    : gradePrograms(*submissions, *tests, grade->jobs);
    if (!grade->out) {
        grade->write(out, results);
        return 0;
    }
    // The results are formatted in memory first, so the file is written in a single call with the
    // complete text.
    std::ostringstream text;
    grade->write(text, results);
    std::string reason = writeFileWhole(*grade->out, text.str());
    if (reason.empty()) return 0;
    err << "quillonc: cannot write " << *grade->out << ": " << reason << '\n';
    return ExitFailed;
}
