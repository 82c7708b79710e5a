#pragma once
// An answers file: the student's name, the identity of the exercise answered, and each
// question's press and answer, in the order given. JSON, with a version number; written whole
// after every answer, so that nothing is lost if the window dies. A verdict written with an
// answer (practice shows it) is for the student: the grader works every answer out afresh.
// Read as if hostile, as exercise files are.

#include <optional>
#include <string>
#include <vector>

inline constexpr int AnswersVersion = 1;

struct AnsweredQuestion {
    long press;  // the press's number in the exercise's run, from 1
    std::string answer;
    std::optional<bool> right;  // as the student was told; never graded
    bool operator==(const AnsweredQuestion&) const = default;
};

struct Answers {
    std::string student;
    std::string exercise;  // exerciseIdentity() of the exercise answered
    std::vector<AnsweredQuestion> answers;
    bool operator==(const Answers&) const = default;
};

std::string answersJson(const Answers& answers);
std::optional<Answers> parseAnswers(const std::string& text, std::string& error);
std::optional<Answers> readAnswersFile(const std::string& path, std::string& error);
std::string writeAnswersFile(const std::string& path, const Answers& answers);
