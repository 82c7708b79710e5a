// Predict mode's core over generated programs, valid and invalid: for every press of Scan,
// Parse and Compile the expected answer equals what the press then did, read here off the
// panes alone (the token accepted, the Parse Stack's change, the quads and symbols added, the
// failure); the right answer is judged right and a changed one wrong, the first answer
// counts, and a press taken back asks again only when unanswered. Then which presses ask, and
// the Run window's quads.

#include <gtest/gtest.h>

#include "compiled_program.h"
#include "fakes.h"
#include "grammar_tables.h"
#include "loop_guard.h"
#include "predictor.h"
#include "program_generator.h"
#include "pushed_symbols.h"
#include "session.h"

namespace {

// Gives what follows the first ": " of a pane line, so "a: b: c" gives "b: c". The line must hold
// ": ", as npos + 2 would wrap round to 1 and cut just the first character.
std::string afterColon(const std::string& line) { return line.substr(line.find(": ") + 2); }

// What the press did, in the answer's words, from the panes before and after it.
struct Seen {
    std::vector<std::string> stack;
    int quads, symbols;

    // Must be built before the press, as did() compares these with the workspace after it. The two
    // line counts also serve as the index of the first line the press adds: with 8 quads before, a
    // new one is at index 8.
    explicit Seen(const Workspace& ws)
        : stack(linesOf(ws.parseStack)),
          quads(ws.quads.lineCount()),
          symbols(ws.symbolTable.lineCount()) {}

    std::string did(const Workspace& ws, Button button, Outcome outcome) const {
        if (button == Button::Scan)
            return "token " + ws.registers.lastTokenClass + " " + ws.lexeme.lexemeText();
        // Returned before the stack is looked at, since back() needs a line and a run's first
        // press may find the Parse Stack empty.
        if (outcome == Outcome::Started) return "start";
        const std::string& top = stack.back();
        if (top == "_endfile") return "end";
        if (top[0] == '{') {
            // The order decides what an action is said to have done: a failure comes before a new
            // quad, a new quad before a new symbol. The top of the Data Stack is told just when no
            // line was added to either pane.
            if (outcome == Outcome::Failed) return "fail " + ws.hidden.lastFailure->message;
            if (ws.quads.lineCount() > quads) return "quad " + afterColon(*ws.quads.lineAt(quads));
            if (ws.symbolTable.lineCount() > symbols)
                return "symbol " + afterColon(*ws.symbolTable.lineAt(symbols));
            return ws.dataStack.lineCount() ? "top " + topText(ws.dataStack) : "top";
        }
        if (outcome == Outcome::Failed) return "fail";
        std::vector<std::string> after = linesOf(ws.parseStack);
        // A press takes the top off and leaves the rest, so what it pushed begins at the old size
        // less one. With _endfile and PROGRAM before, that is index 1. After a match the range is
        // empty.
        std::vector<std::string> pushed(
            after.begin() + static_cast<std::ptrdiff_t>(stack.size()) - 1, after.end());
        if (top == "Epsilon") return "epsilon";
        // Grammar nonterminals begin with a capital, so other tops are terminals here. Epsilon
        // begins with one too and has to be tested first.
        if (top[0] < 'A' || top[0] > 'Z') return "match";
        if (pushed.size() == 1 && (pushed[0] == "error" || pushed[0] == "range_error"))
            return "expand " + pushed[0];
        // The production is found by its effect: the one in the nonterminal's row that pushes just
        // these symbols. Zero entries name no production, and Compile's pushes are compared with
        // the actions included.
        for (std::uint8_t p : ParseTable[static_cast<std::size_t>(nonterminalIndex(top))])
            if (p != 0 && pushedBy(p, button == Button::Compile) == pushed)
                return "expand " + std::to_string(p);
        return "?";
    }
};

// Members are initialised in this order, which matters: the recording takes the session's
// workspace and boxes, and the predictor takes the workspace, the recording and the points. A test
// sets a point after construction, which the predictor still has to see.
struct Predicting {
    Session s;
    RunRecording recording{s.ws, s.boxes, {}};
    Breakpoints points;
    Predictor predictor;

    explicit Predicting(std::string text, AskRule rule = {})
        : s(std::move(text)), predictor(s.ws, recording, rule, points) {}
};

const Button StepButtons[] = {Button::Scan, Button::Parse, Button::Compile};

TEST(Predictor, EveryPressOfGeneratedProgramsIsPredictedAndJudged) {
    ProgramGenerator generator(28);
    int presses = 0;
    for (int program = 0; program < 40; ++program) {
        std::string text = generator.program();
        for (Button button : StepButtons) {
            Predicting p(text);
            // A generated program can send Parse or Compile round without end, where runEnded()
            // would not stop the loop. The guard is off for Scan.
            LoopGuard guard(button != Button::Scan);
            do {
                if (guard.check(p.s.ws)) break;
                std::string before = stateOf(p.s.ws);
                std::optional<Question> question = p.predictor.question(button);
                ASSERT_TRUE(question) << text;
                EXPECT_EQ(stateOf(p.s.ws), before) << "the press made aside was taken back";
                // The wrong answer is given first on purpose: it is the one counted, so the right
                // one after it must not be, and the run's score stays at 0 right.
                std::optional<Verdict> wrong = p.predictor.judge(button, question->expected + "x");
                std::optional<Verdict> right = p.predictor.judge(button, question->expected);
                ASSERT_TRUE(wrong && right);
                EXPECT_FALSE(wrong->right);
                EXPECT_TRUE(wrong->counted);
                EXPECT_TRUE(right->right);
                EXPECT_FALSE(right->counted) << "the first answer counts";
                EXPECT_FALSE(p.predictor.question(button)) << "answered already";
                // Taken after the question, whose press made aside has been undone, and before the
                // real press.
                Seen seen(p.s.ws);
                Outcome outcome = p.predictor.press(button);
                EXPECT_EQ(question->expected, seen.did(p.s.ws, button, outcome))
                    << text << "\npress " << question->press << ": " << question->why.kind;
                EXPECT_EQ(question->why, p.recording.explanationInEffect());
                ++presses;
            } while (!runEnded(p.s.ws, button));
            Score score = p.predictor.score(button);
            EXPECT_EQ(score.right, 0);
            EXPECT_EQ(p.predictor.scoreText(button), std::string(buttonName(button).caption) +
                                                         ": 0 of " + std::to_string(score.asked));
        }
    }
    // Keeps the test from passing on runs that end after a few presses.
    EXPECT_GT(presses, 2500);
}

// The press made aside leaves its record for the real press, which goes Forward over it and
// shows the box the press showed; Back then Forward again asks only the unanswered presses.
TEST(Predictor, RealPressGoesForwardAndTakenBackPressesAskOnlyWhenUnanswered) {
    Predicting p("program p;\r\nbegin\r\nwriteln ( 'hi' );\r\nend.");
    // The one answer given in this test, which is why the score at the end is 1 of 1 although
    // later questions are asked.
    ASSERT_TRUE(p.predictor.judge(Button::Parse, "start"));
    p.predictor.press(Button::Parse);
    ASSERT_TRUE(p.predictor.question(Button::Parse));  // press 2, not answered
    p.predictor.press(Button::Parse);
    // Two steps back undo both presses, so the next question is about press 1 again.
    ASSERT_TRUE(p.recording.back());
    ASSERT_TRUE(p.recording.back());
    EXPECT_FALSE(p.predictor.question(Button::Parse)) << "press 1 was answered";
    p.predictor.press(Button::Parse);
    std::optional<Question> second = p.predictor.question(Button::Parse);
    ASSERT_TRUE(second);
    EXPECT_EQ(second->press, 2);
    EXPECT_EQ(second->expected, "expand 2");
    // Counted after the question, which has already left a record for press 2, so the real press
    // must add none.
    std::size_t records = p.recording.history().records().size();
    p.predictor.press(Button::Parse);
    EXPECT_EQ(p.recording.history().records().size(), records) << "Forward, not a new press";
    while (!runEnded(p.s.ws, Button::Parse)) {
        // Cleared on each round, so what remains after the loop comes from the last press alone.
        p.s.boxes.shown.clear();
        p.predictor.question(Button::Parse);
        p.predictor.press(Button::Parse);
    }
    ASSERT_EQ(p.s.boxes.shown.size(), 2u) << "aside, then the real press's";
    EXPECT_EQ(p.s.boxes.shown[1].text, "Parse Successful");
    EXPECT_EQ(p.predictor.scoreText(Button::Parse), "Parse: 1 of 1");
}

// Which presses ask, each rule against the presses' own explanations.
TEST(Predictor, RulesChooseThePressesThatAsk) {
    const std::string text =
        "program p;\r\nvar i : integer;\r\nbegin\r\ni := 1;\r\nwhile i < 3 do\r\n"
        "i := i + 1;\r\nenddo;\r\nwriteln ( i );\r\nend.";
    struct Case {
        AskRule rule;
        // Gets the press number, the real press's explanation and the quads it added, and tells
        // whether the rule should have asked.
        std::function<bool(long, const Explanation&, int quadsAdded)> asks;
    };
    const Case cases[] = {
        {{AskWhen::Every, 1}, [](long, const Explanation&, int) { return true; }},
        {{AskWhen::Expansions, 1},
         [](long, const Explanation& e, int) { return e.kind.starts_with("expand "); }},
        {{AskWhen::QuadActions, 1},
         [](long, const Explanation& e, int added) {
             return e.kind.starts_with("run ") && added > 0;
         }},
        {{AskWhen::OneInN, 7}, [](long press, const Explanation&, int) { return press % 7 == 0; }},
        {{AskWhen::Breakpoints, 1},
         [](long, const Explanation& e, int) { return e.kind == "run {asgn}"; }},
    };
    for (const Case& c : cases) {
        Predicting p(text, c.rule);
        // Set for each case, though just the Breakpoints rule is expected to ask by it.
        p.points.setAction("{asgn}", true);
        int asked = 0;
        do {
            long number = p.predictor.nextPress();
            bool asks = p.predictor.question(Button::Compile).has_value();
            int quads = p.s.ws.quads.lineCount();
            p.predictor.press(Button::Compile);
            // The first press starts the run and counts as adding no quads. Later ones count the
            // lines by which the pane grew, so a quad patched in place is not an addition.
            int added = number == 1 ? 0 : p.s.ws.quads.lineCount() - quads;
            EXPECT_EQ(asks, c.asks(number, p.recording.explanationInEffect(), added))
                << static_cast<int>(c.rule.when) << " press " << number;
            asked += asks;
        } while (!runEnded(p.s.ws, Button::Compile));
        // A rule that never asked would otherwise go unnoticed if its expectation never held
        // either.
        EXPECT_GT(asked, 0) << static_cast<int>(c.rule.when);
    }
}

// The Run window's question: what the next quad prints or stores, tried on a copy of the
// machine, against what the real step then did.
TEST(Predictor, RunWindowQuadsPrintOrStoreAsPredicted) {
    Session s(
        "program p;\r\nvar i : integer;\r\nbegin\r\ni := 5;\r\nwhile i > 0 do\r\n"
        "write ( i );\r\ni := i - 2;\r\nenddo;\r\nwriteln ( 'done' );\r\nend.");
    std::optional<QuadProgram> program = compiledProgram(s.ws);
    ASSERT_TRUE(program);
    QuadRun run(*program);
    int asked = 0;
    while (run.state() == QuadRun::State::Ready) {
        // Asked before the step, and the quad is copied before it too, because step() moves the
        // run on.
        std::optional<std::string> answer = nextQuadAnswer(run);
        std::size_t written = run.output().size();
        Quad quad = run.program().quads[static_cast<std::size_t>(run.next())];
        run.step();
        std::string did;
        // Output is looked at first, so a quad that prints is not also told as storing. A Readln's
        // store is left out and must have no predicted answer.
        if (run.output().size() > written) {
            did = "prints " + run.output().substr(written);
            // A last line feed is written as ^J, so "prints done" with a line feed after it
            // becomes "prints done^J".
            if (did.ends_with('\n')) did = did.substr(0, did.size() - 1) + "^J";
        } else if (run.changedCell() >= 0 && quad.op != QuadOperator::Readln) {
            did = "stores " +
                  std::to_string(run.cells()[static_cast<std::size_t>(run.changedCell())]) +
                  " in " + std::to_string(run.changedCell());
        }
        // A quad that neither prints nor stores leaves did empty, and the predictor must then give
        // no answer or an empty one.
        EXPECT_EQ(answer.value_or(""), did);
        asked += answer.has_value();
    }
    // The loop writes i as 5, 3 and 1 with no line feed between them, and stops when i is -1.
    EXPECT_EQ(run.output(), "531done\n");
    EXPECT_GE(asked, 9);
}

}  // namespace
