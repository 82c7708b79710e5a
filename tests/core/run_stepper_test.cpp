// Runs that go on by themselves: the step counter's place in the history, each kind of
// breakpoint stopping at the first press that reaches it, the one set of breakpoints and what
// its listeners hear, and Forward taking over from press while Back has left presses of the
// run's button.

#include <gtest/gtest.h>

#include "fakes.h"
#include "grammar_tables.h"
#include "run_loop.h"
#include "run_position.h"
#include "run_stepper.h"
#include "source_file.h"
#include "source_reader.h"

namespace {

const std::string DemoPath = QUILLON_SOURCE_DIR "/examples/demo.qls";

struct DemoRun {
    DemoRun() : session(readSourceFile(DemoPath).text), recording(session.ws, session.boxes, {}) {}
    Session session;
    RunRecording recording;
    const History& history = recording.history();
    Workspace& ws = session.ws;
    std::function<int(int)> lineOf = [this](int position) {
        return lineColumnOf(session.source.text(), position).line;
    };

    // Runs until the run ends or a breakpoint is reached; the number of steps made.
    int until(Button button, const Breakpoints& breakpoints, std::string* reached = nullptr) {
        RunLoop run(ws, recording, button, breakpoints, lineOf);
        std::size_t before = history.done();
        EXPECT_NE(run.advance(100000), RunHalt::NeverEnds);
        if (reached) *reached = run.breakpoint();
        return static_cast<int>(history.done() - before);
    }
    std::string counter() const { return runPositionText(*runPosition(history)); }
};

}  // namespace

TEST(RunPosition, CountsThePressesOfTheRunAndKnowsTheEndOnceReached) {
    DemoRun run;
    EXPECT_FALSE(runPosition(run.history));
    for (int i = 0; i < 5; ++i) press(run.ws, Button::Parse);
    EXPECT_EQ(run.counter(), "Parse: press 5");
    int total = 5 + run.until(Button::Parse, {});
    EXPECT_EQ(run.counter(),
              "Parse: press " + std::to_string(total) + " of " + std::to_string(total));
    for (int i = 0; i < total - 5; ++i) run.recording.back();
    EXPECT_EQ(run.counter(), "Parse: press 5 of " + std::to_string(total));
    while (run.recording.back()) {}
    EXPECT_EQ(run.counter(), "Parse: press 0 of " + std::to_string(total));
    press(run.ws, Button::Scan);
    EXPECT_EQ(run.counter(), "Scan: press 1");
    press(run.ws, Button::QuadFile);
    EXPECT_EQ(run.counter(), "QuadFile: press 1 of 1");
}

// A run whose first presses the budget dropped is still counted from its first press, and the
// counter says where what is kept of it begins; a run begun after the dropped ones is whole.
TEST(RunPosition, CountsARunWhoseFirstPressesWereDropped) {
    DemoRun whole;
    int total = whole.until(Button::Parse, {});
    DemoRun run;
    for (int i = 0; i < 3; ++i) press(run.ws, Button::Scan);
    run.recording.setBudget(whole.history.recordBytes() / 2);
    run.until(Button::Parse, {});
    const DroppedPresses& dropped = run.history.dropped();
    ASSERT_GT(dropped.count, 3u);
    std::string kept = " (kept from press " + std::to_string(dropped.count - 3) + ")";
    std::string of = " of " + std::to_string(total);
    EXPECT_EQ(run.counter(), "Parse: press " + std::to_string(total) + of + kept);
    while (run.recording.back()) {}
    EXPECT_EQ(run.counter(), "Parse: press " + std::to_string(dropped.count - 3) + of + kept);
    EXPECT_EQ(runPosition(run.history)->firstRecord, 0u);

    press(run.ws, Button::Scan);  // drops the undone presses, and so none more
    EXPECT_EQ(run.counter(), "Scan: press 1");
    for (int i = 0; i < 5; ++i) press(run.ws, Button::Compile);
    EXPECT_EQ(run.counter(), "Compile: press 5");
}

// Each kind stops at the first press that reaches it, as the workspace after it shows.
TEST(Breakpoints, EachKindStopsAtTheFirstPressThatReachesIt) {
    {
        DemoRun run;
        Breakpoints at;
        at.toggleLine(6);
        std::string reached;
        run.until(Button::Compile, at, &reached);
        EXPECT_EQ(reached, "line 6");
        EXPECT_EQ(run.lineOf(nextReadPosition(run.ws)), 6);
        run.recording.back();
        EXPECT_LT(run.lineOf(nextReadPosition(run.ws)), 6);
    }
    {
        DemoRun run;
        Breakpoints at;
        at.setProduction(23, true);  // ASGN_STMT
        std::string reached;
        run.until(Button::Compile, at, &reached);
        EXPECT_EQ(reached, "production 23");
        EXPECT_EQ(topText(run.ws.parseStack), "{pushaddr}");
        EXPECT_EQ(run.history.records().back().splices.front().removed().front(), "ASGN_STMT");
    }
    {
        DemoRun run;
        Breakpoints at;
        at.setAction("{asgn}", true);
        std::string reached;
        run.until(Button::Compile, at, &reached);
        EXPECT_EQ(reached, "{asgn}");
        EXPECT_EQ(run.history.records().back().splices.front().removed().front(), "{asgn}");
        EXPECT_EQ(run.ws.quads.lineCount(), 1);
    }
    {
        DemoRun run;
        Breakpoints at;
        at.setQuads({3});
        std::string reached;
        run.until(Button::Compile, at, &reached);
        EXPECT_EQ(reached, "quad 3");
        EXPECT_EQ(run.ws.quads.lineCount(), 4);
        run.recording.back();
        EXPECT_EQ(run.ws.quads.lineCount(), 3);
    }
}

// A run reads the one set at every step: a stop set while it goes on counts from the next.
TEST(Breakpoints, ARunStopsAtOneSetWhileItGoesOn) {
    DemoRun run;
    Breakpoints at;
    RunLoop loop(run.ws, run.recording, Button::Compile, at, run.lineOf);
    EXPECT_FALSE(loop.advance(5));
    at.setQuads({3});
    EXPECT_EQ(loop.advance(100000), RunHalt::Breakpoint);
    EXPECT_EQ(loop.breakpoint(), "quad 3");
}

// The views hear of a change once, and of nothing when a command leaves the set as it was.
TEST(Breakpoints, ListenersHearOnlyWhatChangesTheSet) {
    Breakpoints at;
    int told = 0;
    at.addListener([&told] { ++told; });
    at.setProduction(23, true);
    at.setProduction(23, true);
    at.setAction("{asgn}", false);
    at.setQuads({3});
    at.setQuads({3});
    at.toggleLine(4);
    EXPECT_EQ(told, 3);
    at.clear();
    at.clear();
    EXPECT_EQ(told, 4);
    EXPECT_TRUE(at.lines().empty() && at.productions().empty() && at.quads().empty());
}

// After Backs the run goes on by Forward, without boxes, to the same end as pressing gives.
TEST(RunStepper, GoesForwardThroughWhatBackLeftThenPresses) {
    DemoRun run;
    int total = run.until(Button::Parse, {});
    ASSERT_EQ(run.session.boxes.shown.size(), 1u);
    for (int i = 0; i < 10; ++i) run.recording.back();
    EXPECT_EQ(runButton(run.ws, run.history), Button::Parse);
    EXPECT_EQ(run.until(Button::Parse, {}), 10);
    EXPECT_EQ(run.session.boxes.shown.size(), 1u);
    EXPECT_EQ(run.history.records().size(), static_cast<std::size_t>(total));
    EXPECT_EQ(runButton(run.ws, run.history), Button::Parse);
    run.until(Button::Parse, {});
    EXPECT_EQ(run.session.boxes.shown.size(), 2u);  // a new parse, pressed
}

TEST(RunStepper, ReaderReachesAPositionWhenItStepsOntoOrOverIt) {
    EXPECT_TRUE(readerReached({false, {}, 3, 5}, 5));
    EXPECT_TRUE(readerReached({false, {}, 3, 9}, 5));
    EXPECT_FALSE(readerReached({false, {}, 5, 9}, 5));
    EXPECT_FALSE(readerReached({false, {}, 9, 0}, 5));
}

TEST(Breakpoints, ChoicesComeFromTheGrammarTables) {
    EXPECT_EQ(productionLeftSide(1), "(empty)");
    EXPECT_EQ(productionLeftSide(23), "ASGN_STMT");
    EXPECT_EQ(productionLeftSide(15), "VAR_SPEC");
    std::vector<std::string> actions = actionSymbols();
    EXPECT_EQ(actions.size(), 21u);
    EXPECT_EQ(actions.front(), "{endquad}");
    EXPECT_NE(std::find(actions.begin(), actions.end(), "{asgn}"), actions.end());
}

// A run that would go round for ever stops before the press that would repeat, with its box;
// it stays as it stood, so Back undoes its last press and one more press goes on from there.
TEST(RunLoop, StopsBeforeThePressThatWouldRepeatAndLeavesTheRunAsItStood) {
    struct Case {
        const char* text;
        Button button;
        const char* box;
        const char* goingRound;
    };
    const Case cases[] = {
        {"program p; begin writeln('{'}) ; writeln ('", Button::Parse, "The parse would never end",
         "The string that begins at line 1, column 43"},
        {"} {", Button::Scan, "The scan would never end",
         "The comment that begins at line 1, column 3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Session s(c.text);
        RunRecording recording(s.ws, s.boxes, {});
        const History& history = recording.history();
        press(s.ws, c.button);
        Breakpoints none;
        RunLoop run(s.ws, recording, c.button, none, [](int) { return 1; });
        std::optional<RunHalt> halt;
        long slices = 0;
        while (!halt && slices++ < 1000) halt = run.advance(3);  // a few steps a slice
        ASSERT_EQ(halt, RunHalt::NeverEnds);
        ASSERT_EQ(s.boxes.shown.size(), 1u);
        EXPECT_EQ(s.boxes.shown[0].text, c.box);
        EXPECT_NE(s.boxes.shown[0].detail.find(c.goingRound), std::string::npos)
            << s.boxes.shown[0].detail;
        EXPECT_NE(s.ws.stepMode, StepMode::Idle);
        std::string stopped = stateOf(s.ws);
        std::size_t made = history.done();
        EXPECT_EQ(run.advance(1), RunHalt::NeverEnds);  // a stopped run stays stopped
        EXPECT_EQ(history.done(), made);
        ASSERT_TRUE(recording.back());
        ASSERT_TRUE(recording.forward());
        EXPECT_EQ(stateOf(s.ws), stopped);
        EXPECT_EQ(press(s.ws, c.button), Outcome::Continued);
    }
}
