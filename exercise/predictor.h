#pragma once
// Predict mode's questions, over a workspace and the recording of its run, whichever front end
// asks them (the window, the grader). Before a press of a step button:
//   1. question(button) tells whether the press asks and what the right answer is: the press
//      is made aside and taken back (Back), its record kept;
//   2. judge(button, answer) judges the student's answer (built with press_answer.h); the
//      first answer to a press is the one that counts, and the score counts it;
//   3. press(button) makes the press: Forward over the record made aside, showing the boxes
//      that press showed, so nothing is computed twice.
// A press taken back (the user's Back) and made again asks again only if not yet answered.
// QuadFile, and a Compile that compiles to the end in one press, ask nothing.

#include <map>
#include <optional>
#include <string>
#include <utility>

#include "held_boxes.h"
#include "press_answer.h"
#include "question_points.h"
#include "run_recording.h"

struct Question {
    long press;  // the press's number among the presses in effect, from 1
    Button button;
    QuestionKind kind;
    std::string expected;  // the answer the press gives
    Explanation why;       // the press's explanation, shown with a wrong answer's verdict
};

struct Verdict {
    Question question;
    bool right;
    bool counted;  // the first answer to the press: the one that counts
};

struct Score {
    int right = 0;
    int asked = 0;  // questions answered
};

struct GivenAnswer {
    std::string answer;  // the first one given
    bool right;
};

class Predictor {
public:
    // `points` are the question points of AskWhen::Breakpoints; `held`, when given, holds back
    // the boxes of the press made aside (a window's; headless boxes show nobody anything).
    Predictor(Workspace& ws, RunRecording& recording, AskRule rule, const Breakpoints& points,
              HeldBoxes* held = nullptr);

    // Nothing when the press asks no question, or was answered already.
    std::optional<Question> question(Button button);
    // Nothing when the press asks no question; a press answered already is judged again
    // without counting.
    std::optional<Verdict> judge(Button button, const std::string& answer);
    Outcome press(Button button);

    long nextPress() const;  // the number of the press to come
    Score score(Button button) const;
    std::string scoreText(Button button) const;  // "Parse: 37 of 41"
    // Every press answered, by its number and button, in press order.
    const std::map<std::pair<long, Button>, GivenAnswer>& answered() const { return answered_; }

private:
    // The question the next press would ask, answered or not.
    std::optional<Question> ahead(Button button);
    bool recordAhead(Button button) const;

    Workspace& ws_;
    RunRecording& recording_;
    AskRule rule_;
    const Breakpoints& points_;
    HeldBoxes* held_;
    std::map<std::pair<long, Button>, GivenAnswer> answered_;
};
