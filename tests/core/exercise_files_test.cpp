// The exercise and answers files: each round trip keeps every field (Latin-1 texts and line
// breaks too), the identity follows the program and settings but not the title, and hostile
// files are refused with a reason that names what is wrong.

#include <gtest/gtest.h>

#include "answers_file.h"
#include "exercise_file.h"
#include "test_files.h"

namespace {

Exercise sample() {
    Exercise e;
    // Texts in memory hold one byte per character, so the accented e is the single byte E9. A hex
    // escape takes in all the hex digits that follow it, so the character after it must not be
    // one.
    e.title = "Caf\xe9 loops";
    e.program = "program p;\r\nbegin writeln('d\xe9j\xe0') end.";
    e.button = Button::Compile;
    // The file holds no "every" for breakpoints: a case below changes only "ask" to "one_in" and
    // is refused because "every" is missing. The 1 must therefore be what reading gives without
    // it, or the round trip would not compare equal.
    e.ask = {AskWhen::Breakpoints, 1};
    // The second list holds productions, which count from 1, the third actions by name, and the
    // fourth quads, which count from 0, so 0 is a proper entry there.
    e.points = {{2}, {12, 24}, {"{asgn}"}, {0, 3}};
    e.exam = true;
    return e;
}

TEST(ExerciseFiles, RoundTripsKeepEveryField) {
    TempDir dir;
    std::string path = (dir.path / "loops.json").string();
    // The writers return the reason for a failure, so an empty string means success.
    ASSERT_EQ(writeExerciseFile(path, sample()), "");
    std::string error;
    std::optional<Exercise> read = readExerciseFile(path, error);
    ASSERT_TRUE(read) << error;
    EXPECT_EQ(*read, sample());
    Exercise oneIn = sample();
    oneIn.ask = {AskWhen::OneInN, 5};
    oneIn.points = {};
    EXPECT_EQ(parseExercise(exerciseJson(oneIn), error), oneIn) << error;

    // The last member of an answer may be absent. One answer has it and one does not, so the round
    // trip must keep a missing value apart from false.
    Answers answers{"Zo\xeb",
                    exerciseIdentity(sample()),
                    {{3, "expand 24", true}, {7, "token _string 'd\xe9j\xe0'", std::nullopt}}};
    std::string answersPath = (dir.path / "zoe.json").string();
    ASSERT_EQ(writeAnswersFile(answersPath, answers), "");
    std::optional<Answers> back = readAnswersFile(answersPath, error);
    ASSERT_TRUE(back) << error;
    EXPECT_EQ(*back, answers);
}

TEST(ExerciseFiles, IdentityIsTheProgramAndSettingsNotTheTitle) {
    Exercise retitled = sample();
    retitled.title = "Loops";
    EXPECT_EQ(exerciseIdentity(retitled), exerciseIdentity(sample()));
    // Each copy differs from the sample in one field only, so a field left out of the identity
    // fails its own comparison.
    Exercise changes[4] = {sample(), sample(), sample(), sample()};
    changes[0].program += " ";
    changes[1].button = Button::Parse;
    changes[2].exam = false;
    changes[3].points.quads = {1};
    for (const Exercise& changed : changes)
        EXPECT_NE(exerciseIdentity(changed), exerciseIdentity(sample()));
    // A lone LF in a written file is a line break, as a source file's.
    std::string error;
    std::string json = exerciseJson(sample());
    // The text sought is the four characters of the JSON escapes, not a real line break. Only the
    // first pair is changed, and reading must bring it back to CR LF.
    json.replace(json.find("\\r\\n"), 4, "\\n");
    EXPECT_EQ(parseExercise(json, error), sample()) << error;
}

// Each hostile text with a word its reason must hold.
TEST(ExerciseFiles, HostileExercisesAreRefusedWithTheirReason) {
    std::string good = exerciseJson(sample());
    // Replaces the first occurrence in a copy of the good file, so a case is wrong in one place
    // only. If the text sought is not there, find gives npos and replace throws std::out_of_range,
    // so a change in the layout of the written JSON cannot leave a case testing the good file.
    auto with = [&good](const std::string& from, const std::string& to) {
        std::string text = good;
        text.replace(text.find(from), from.size(), to);
        return text;
    };
    const std::pair<std::string, std::string> cases[] = {
        {"", "not JSON"},
        {"{\"quillon_exercise\": 1,", "not JSON"},
        {"[1, 2]", "not an exercise file"},
        {"{\"quillon_answers\": 1}", "not an exercise file"},
        {with("\"quillon_exercise\": 1", "\"quillon_exercise\": 2"), "version 2"},
        {with("\"button\": \"compile\"", "\"button\": \"quadfile\""), "\"button\" is not"},
        {with("\"button\": \"compile\"", "\"button\": 3"), "\"button\" is not"},
        {with("\"mode\": \"exam\"", "\"mode\": \"test\""), "\"mode\""},
        {with("\"ask\": \"breakpoints\"", "\"ask\": \"one_in\""), "\"every\" is missing"},
        {with("\"productions\": [\n      12", "\"productions\": [\n      99"), "from 1 to"},
        {with("\"productions\": [\n      12", "\"productions\": [\n      -1"), "from 1 to"},
        {with("\"quads\": [\n      0", "\"quads\": [\n      99999999999999999999"),
         "quads entry 1"},
        {with("\"{asgn}\"", "\"{nothing}\""), "actions entry 1"},
        {with("\"title\": \"Caf\xc3\xa9 loops\"", "\"title\": \"\\u0007\""), "control code 7"},
        {with("\"title\": \"Caf\xc3\xa9 loops\"", "\"title\": \"\\u20ac\""), "Latin-1"},
        {with("\"title\": \"Caf\xc3\xa9 loops\"", "\"title\": \"" + std::string(201, 'a') + "\""),
         "longer than 200"},
        {with(",\n  \"title\": \"Caf\xc3\xa9 loops\"", ""), "\"title\" is missing"},
        {with("program p;", std::string(5000, ' ')), "longer than 4999"},
        {with("program p;", "\\u001a"), "control code 26"},
        {with("\"program\": \"", "\"program\": 7, \"x\": \""), "not a text"},
    };
    for (const auto& [text, reason] : cases) {
        // A new string for each case, so that a reason left by the case before cannot satisfy the
        // search.
        std::string error;
        EXPECT_FALSE(parseExercise(text, error)) << text;
        EXPECT_NE(error.find(reason), std::string::npos) << error << "\n" << text;
    }
    TempDir dir;
    std::string error;
    // The path given is the directory itself, which exists but is not a file.
    EXPECT_FALSE(readExerciseFile(dir.path.string(), error));
    EXPECT_EQ(error, "it is not a regular file");
    std::string big = (dir.path / "big.json").string();
    // This is 262145 bytes, one more than 256 KiB. Spaces alone are not JSON either, so it is the
    // reason checked below that shows the size was what refused it.
    writeFile(big, std::string((256 << 10) + 1, ' '));
    EXPECT_FALSE(readExerciseFile(big, error));
    EXPECT_NE(error.find("larger than"), std::string::npos) << error;
}

TEST(ExerciseFiles, HostileAnswersAreRefusedWithTheirReason) {
    // The object is left open after "exercise", and each case adds its answers and the closing
    // brace. The last case writes the whole object, because it needs an empty student.
    std::string head = "{\"quillon_answers\": 1, \"student\": \"ada\", \"exercise\": \"0123\", ";
    const std::pair<std::string, std::string> cases[] = {
        {head + "\"answers\": {}}", "\"answers\" is not a list"},
        {head + "\"answers\": [7]}", "answer 1's is not an object"},
        {head + "\"answers\": [{\"press\": 0, \"answer\": \"end\"}]}", "\"press\" is not from 1"},
        {head + "\"answers\": [{\"press\": 1.5, \"answer\": \"end\"}]}", "not a whole number"},
        {head + "\"answers\": [{\"press\": 1}]}", "\"answer\" is missing"},
        {head + "\"answers\": [{\"press\": 1, \"answer\": \"" + std::string(401, 'x') + "\"}]}",
         "longer than 400"},
        {head + "\"answers\": [{\"press\": 1, \"answer\": \"end\", \"right\": 1}]}",
         "not true or false"},
        {"{\"quillon_answers\": 1, \"student\": \"\", \"exercise\": \"0\", \"answers\": []}",
         "\"student\" is empty"},
    };
    for (const auto& [text, reason] : cases) {
        std::string error;
        EXPECT_FALSE(parseAnswers(text, error)) << text;
        EXPECT_NE(error.find(reason), std::string::npos) << error << "\n" << text;
    }
}

}  // namespace
