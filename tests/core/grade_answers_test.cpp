// quillonc grade --answers, run in this process: answers right, wrong, a slip followed by right
// answers, a forged verdict, another exercise's file and an unreadable one, each graded against
// the exercise's own run; the formats per student per question; the exercise's bad cases.

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <sstream>

#include "answers_file.h"
#include "answers_grading.h"
#include "commands.h"
#include "test_files.h"

namespace {

// Grades answers files through gradeCommand with string streams and checks points, reasons and
// exit status. Exam builds one exercise, derives its questions and stores it in a temporary
// directory; its answers method writes a student's file, taking each answer from a function the
// test passes in. The tests hand those paths to grade and search the captured text. Since the
// expected answers and totals come from the exercise's own questions, they follow the exercise if
// its program changes.
struct Graded {
    int status;
    std::string out, err;
};

Graded grade(const Arguments& args) {
    std::ostringstream out, err;
    int status = gradeCommand(args, out, err);
    return {status, out.str(), err.str()};
}

// dir must stay ahead of exercisePath, whose initializer uses it; members are initialized in the
// order of declaration.
struct Exam {
    TempDir dir;
    Exercise exercise;
    std::vector<Question> questions;
    std::string exercisePath = (dir.path / "exam.json").string();

    Exam() {
        exercise.title = "Expansions";
        exercise.program =
            "program p;\r\nvar i : integer;\r\nbegin\r\ni := 1;\r\nwriteln ( i );\r\nend.";
        exercise.ask = {AskWhen::Expansions, 1};
        exercise.exam = true;
        // The program and the choice of questions must be set before this call, since the
        // questions are derived from them.
        questions = exerciseQuestions(exercise);
        writeExerciseFile(exercisePath, exercise);
    }

    // An answers file of the student, each question answered by `answer`.
    std::string answers(const std::string& student,
                        const std::function<AnsweredQuestion(const Question&, std::size_t)>& answer,
                        const std::string& identity = {}) {
        // An empty identity stands for this exercise's own; passing another one makes a file that
        // belongs to a different exercise.
        Answers file{student, identity.empty() ? exerciseIdentity(exercise) : identity, {}};
        for (std::size_t i = 0; i < questions.size(); ++i)
            file.answers.push_back(answer(questions[i], i));
        // The student's name is also the file's name, so a second call for the same student writes
        // to the same path.
        std::string path = (dir.path / (student + ".json")).string();
        writeAnswersFile(path, file);
        return path;
    }
};

AnsweredQuestion right(const Question& q, std::size_t) { return {q.press, q.expected, {}}; }
// The report quotes this answer as "expand error". It is wrong as long as no question expects an
// error, which holds for the exercise in Exam.
AnsweredQuestion wrong(const Question& q, std::size_t) {
    return {q.press, std::string(NoProductionAnswer), {}};
}

TEST(GradeAnswers, EachFileIsJudgedAgainstTheExercisesRun) {
    Exam exam;
    const std::size_t n = exam.questions.size();
    // With no questions the loop below would check nothing and each total would read 0/0.
    ASSERT_GT(n, 10u);
    for (const Question& q : exam.questions)
        EXPECT_TRUE(q.expected.starts_with("expand ")) << q.expected;
    Arguments args{"--answers", exam.exercisePath};
    args.push_back(exam.answers("ada", right));
    args.push_back(exam.answers("ben", wrong));
    // A slip at the first question costs that one only: each is judged from the true state.
    args.push_back(exam.answers("cleo", [](const Question& q, std::size_t i) {
        return i == 0 ? wrong(q, i) : right(q, i);
    }));
    args.push_back(exam.answers("dan", [](const Question& q, std::size_t i) {
        // The answer stays wrong and only the stored verdict claims otherwise, so any point for
        // dan would mean the verdict was believed.
        AnsweredQuestion forged = wrong(q, i);
        forged.right = true;
        return forged;
    }));
    // One added space changes the program and with it the identity, so eve's answers are right in
    // themselves but score nothing.
    Exercise other = exam.exercise;
    other.program += " ";
    args.push_back(exam.answers("eve", right, exerciseIdentity(other)));
    // The closing brace is left out, so the text does not parse. No student's name can be read
    // from it, and the report uses the path instead.
    writeFile(exam.dir.path / "fay.json", "{\"quillon_answers\": 1");
    args.push_back((exam.dir.path / "fay.json").string());

    Graded text = grade(args);
    ASSERT_EQ(text.status, 0) << text.err;
    std::string total = std::to_string(n);
    const Question& first = exam.questions[0];
    EXPECT_NE(text.out.find("ada: " + total + "/" + total + " points\n"), std::string::npos)
        << text.out;
    EXPECT_NE(text.out.find("ben: 0/" + total + " points\n"), std::string::npos);
    // The total, the slip and its reason are matched as one run of text, so the slip must be the
    // first thing reported under cleo.
    EXPECT_NE(text.out.find("cleo: " + std::to_string(n - 1) + "/" + total + " points\n  press " +
                            std::to_string(first.press) +
                            ": answered \"expand error\", but the press did \"" + first.expected +
                            "\"\n    why: " + first.why.kind + " -- "),
              std::string::npos)
        << text.out;
    EXPECT_NE(text.out.find("dan: 0/" + total), std::string::npos)
        << "a verdict counts for nothing";
    EXPECT_NE(text.out.find("eve: 0/" + total + " points\n  press " + std::to_string(first.press) +
                            ": " + exam.dir.path.string() + "/eve.json answers another exercise"),
              std::string::npos)
        << text.out;
    EXPECT_NE(text.out.find("/fay.json: 0/" + total + " points\n"), std::string::npos);
    EXPECT_NE(text.out.find("fay.json: it is not JSON"), std::string::npos);

    // Per student per question, in the formats of the programs' grading.
    args.insert(args.end(), {"--format", "gradescope"});
    nlohmann::json results = nlohmann::json::parse(grade(args).out);
    // Six files by n questions: eve's and fay's rejected files still get a result for each
    // question.
    EXPECT_EQ(results["tests"].size(), 6 * n);
    // The last argument is the format's value, so this turns gradescope into csv and leaves the
    // rest as it was.
    args.back() = "csv";
    std::string csv = grade(args).out;
    EXPECT_TRUE(csv.starts_with("submission,press " + std::to_string(first.press) + ",")) << csv;
    // The slip gives 0 for the first question and the right answer after it gives 1.
    EXPECT_NE(csv.find("\ncleo,0,1,"), std::string::npos) << csv;
}

TEST(GradeAnswers, AnExerciseThatCannotBeReadIsABadArgument) {
    Exam exam;
    writeFile(exam.exercisePath, "{\"quillon_exercise\": 1, \"title\": 3}");
    // The answers file can still be written, because Exam keeps the good exercise in memory and
    // only its file was overwritten.
    Graded graded = grade({"--answers", exam.exercisePath, exam.answers("ada", right)});
    EXPECT_EQ(graded.status, 2);
    EXPECT_EQ(graded.err, "quillonc: cannot read the exercise " + exam.exercisePath +
                              ": the exercise's field \"title\" is not a text\n");
    // The exercise file is still malformed here, so this message also shows that the missing
    // operand is reported ahead of reading it.
    EXPECT_EQ(grade({"--answers", exam.exercisePath}).err,
              "quillonc: grade --answers needs an ANSWERS file after EXERCISE\n");
}

}  // namespace
