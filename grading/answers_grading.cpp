/*
 * Replays an exercise once to collect its questions with their expected answers, then marks each
 * answers file against that one list. exerciseQuestions drives a session press by press;
 * gradeAnswers passes each path to gradedFile, or to failedFile when reading or the identity check
 * fails. Both give one test per question in the same order, so results line up under headings
 * taken from the first submission.
 */
#include "answers_grading.h"

#include <algorithm>
#include <map>

#include "answers_file.h"
#include "loop_guard.h"
#include "quoted_input.h"
#include "session.h"

namespace {

std::string testName(const Question& question) { return "press " + std::to_string(question.press); }

// Every question failed with the same reason.
SubmissionResult failedFile(std::string name, const std::vector<Question>& questions,
                            const std::string& reason) {
    SubmissionResult result{std::move(name), {}};
    for (const Question& question : questions)
        result.tests.push_back({testName(question), 0, 1, Failure{std::nullopt, {reason}}});
    return result;
}

// The first answer given to each press counts.
SubmissionResult gradedFile(const Answers& answers, const std::vector<Question>& questions) {
    // Points into answers, which outlives the map. try_emplace leaves an existing key alone: if
    // press 4 is answered "a" and later "b", "a" stays.
    std::map<long, const std::string*> given;
    for (const AnsweredQuestion& answered : answers.answers)
        given.try_emplace(answered.press, &answered.answer);
    SubmissionResult result{answers.student, {}};
    for (const Question& question : questions) {
        // Starts out as passed; the branch below takes the point and sets the failure together, so
        // a test has a failure exactly when its points are 0.
        TestResult test{testName(question), 1, 1, std::nullopt};
        auto found = given.find(question.press);
        std::string expected = quotedInput(question.expected);
        // A missing answer is tested first because end() must not be dereferenced. The raw texts
        // are compared; quoting is for the message only.
        if (found == given.end() || *found->second != question.expected) {
            std::string said = found == given.end()
                                   ? "no answer;"
                                   : "answered " + quotedInput(*found->second) + ", but";
            said += " the press did " + expected;
            std::string why = "why: " + question.why.kind;
            why += " -- ";
            why += question.why.text;
            test.points = 0;
            test.failure = Failure{std::nullopt, {std::move(said), std::move(why)}};
        }
        result.tests.push_back(std::move(test));
    }
    return result;
}

}  // namespace

std::vector<Question> exerciseQuestions(const Exercise& exercise) {
    Session session(exercise.program);
    RunRecording recording(session.ws, session.boxes, {});
    Breakpoints points;
    setQuestionPoints(exercise.points, points);
    Predictor predictor(session.ws, recording, exercise.ask, points);
    LoopGuard guard(exercise.button != Button::Scan);
    std::vector<Question> questions;
    do {
        // The guard is asked before the question, so a run it stops adds no further one. The
        // question must come before the press, since it is about what that press will do.
        if (guard.check(session.ws)) break;
        if (std::optional<Question> question = predictor.question(exercise.button))
            questions.push_back(std::move(*question));
        predictor.press(exercise.button);
    } while (!runEnded(session.ws, exercise.button));
    return questions;
}

ClassResults gradeAnswers(const Exercise& exercise, const std::vector<std::string>& answersPaths) {
    std::vector<Question> questions = exerciseQuestions(exercise);
    std::string identity = exerciseIdentity(exercise);
    ClassResults results;
    for (const std::string& path : answersPaths) {
        std::string error;
        std::optional<Answers> answers = readAnswersFile(path, error);
        if (!answers) {
            error.insert(0, path + ": ");
            results.push_back(failedFile(path, questions, error));
        } else if (answers->exercise != identity) {
            std::string reason = path + " answers another exercise or program (";
            reason += quotedInput(answers->exercise);
            reason += ", not " + identity + ")";
            results.push_back(failedFile(answers->student, questions, reason));
        } else {
            results.push_back(gradedFile(*answers, questions));
        }
    }
    // Being stable, the sort keeps files of the same name in the order of answersPaths.
    std::stable_sort(
        results.begin(), results.end(),
        [](const SubmissionResult& a, const SubmissionResult& b) { return a.name < b.name; });
    return results;
}
