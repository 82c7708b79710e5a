/*
 * Turns a student's answers into versioned JSON and back, checking lengths, counts and ranges on
 * the way in. Both readers end in answersFrom, run inside readOrSayWhy, which yields either the
 * answers or a reason in error. Text is Latin-1 in memory and becomes UTF-8 in the JSON.
 */
#include "answers_file.h"

#include "json_fields.h"
#include "loop_guard.h"
#include "whole_file.h"

using nlohmann::json;

namespace {

// 16 MiB, or 16777216 bytes. It bounds readAnswersFile; parseAnswers takes a string already in
// memory and does not apply it.
constexpr std::size_t MaxAnswersBytes = 16 << 20;
constexpr std::size_t MaxAnswers = 100'000;  // more than a compilation of the largest program asks
constexpr std::size_t MaxNameLength = 100;
constexpr std::size_t MaxAnswerLength = 400;
// The length of what exerciseIdentity returns: a 64-bit hash as 16 hexadecimal digits.
constexpr std::size_t IdentityLength = 16;

// Has no return value for failure, so call it inside readOrSayWhy, as both readers do.
Answers answersFrom(const std::string& text) {
    json object = fileObject(text, "quillon_answers", AnswersVersion, "an answers file");
    Fields fields(object, "the answers file's");
    Answers answers;
    answers.student = fields.text("student", MaxNameLength);
    if (answers.student.empty()) fields.bad("student", "is empty");
    answers.exercise = fields.text("exercise", IdentityLength);
    const json& list = fields.array("answers", MaxAnswers);
    for (std::size_t i = 0; i < list.size(); ++i) {
        Fields one(list[i], "answer " + std::to_string(i + 1) + "'s");
        AnsweredQuestion answered{one.number("press", 1, LoopGuard::MaxPresses),
                                  one.text("answer", MaxAnswerLength), std::nullopt};
        // A missing verdict stays nullopt, which is distinct from false, and answersJson leaves it
        // out again.
        if (one.has("right")) answered.right = one.flag("right");
        answers.answers.push_back(std::move(answered));
    }
    return answers;
}

}  // namespace

std::string answersJson(const Answers& answers) {
    json list = json::array();
    for (const AnsweredQuestion& answered : answers.answers) {
        json entry = {{"press", answered.press}, {"answer", utf8FromLatin1(answered.answer)}};
        if (answered.right) entry["right"] = *answered.right;
        list.push_back(std::move(entry));
    }
    json object = {{"quillon_answers", AnswersVersion},
                   {"student", utf8FromLatin1(answers.student)},
                   {"exercise", answers.exercise},
                   {"answers", std::move(list)}};
    return object.dump(2) + '\n';
}

std::optional<Answers> parseAnswers(const std::string& text, std::string& error) {
    return readOrSayWhy<Answers>(error, [&text] { return answersFrom(text); });
}

std::optional<Answers> readAnswersFile(const std::string& path, std::string& error) {
    // The file is read inside the lambda so that a failed read is reported through error too.
    return readOrSayWhy<Answers>(
        error, [&path] { return answersFrom(boundedFileText(path, MaxAnswersBytes)); });
}

std::string writeAnswersFile(const std::string& path, const Answers& answers) {
    return writeFileWhole(path, answersJson(answers));
}
