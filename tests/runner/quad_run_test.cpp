// A run driven step by step, as the window drives it: input typed while a readln waits, the
// exact undoing of steps by Back, and the ends a run can come to.

#include <gtest/gtest.h>

#include "quad_run.h"

namespace {

// EXPECT and not ASSERT: an ASSERT returns without a value, which a function returning a
// QuadProgram cannot do. A text that does not parse marks the test as failed and yields an empty
// program.
QuadProgram programOf(const std::string& qad) {
    auto parsed = parseQuadProgram(qad);
    EXPECT_TRUE(std::holds_alternative<QuadProgram>(parsed)) << qad;
    return std::holds_alternative<QuadProgram>(parsed) ? std::get<QuadProgram>(parsed)
                                                       : QuadProgram{};
}

// Counts 3 down to 1, one number a line, then writes "go".
constexpr const char* Countdown =
    "Integers:\n 3\n 1\n 0\nStrings:\n 'go'\nQuads:\n"
    " <= 0 2 4\n writeln 1 0 0\n - 0 1 0\n goto 0 0 0\n write 3 0 0\n end 0 0 0\n";

// What Back must restore, as one comparable value. The defaulted comparison covers the four
// members; the state, the message and the changed cell are not among them and are checked apart.
struct Moment {
    std::vector<std::int16_t> cells;
    std::string output;
    int next;
    long long steps;
    bool operator==(const Moment&) const = default;
};

Moment momentOf(const QuadRun& run) { return {run.cells(), run.output(), run.next(), run.steps()}; }

}  // namespace

TEST(QuadRun, WaitsForALineAndRefusesOneItCannotStore) {
    QuadRun run(
        programOf("Integers:\n 0\nStrings:\nQuads:\n readln 1 0 0\n writeln 1 0 0\n end 0 0 0\n"));
    EXPECT_EQ(run.step(), QuadRun::State::WaitingForInput);
    // Asking again changes nothing: the readln stays the next quad and waiting is not counted as a
    // step.
    EXPECT_EQ(run.step(), QuadRun::State::WaitingForInput);
    EXPECT_EQ(run.next(), 0);
    EXPECT_EQ(run.steps(), 0);
    struct Refused {
        const char* line;
        const char* message;
    };
    // One line that is no number and one that is a number out of range. Either leaves the cell at
    // 0 and the run waiting, with the reason in message().
    for (Refused r : {Refused{"x", "readln: 'x' is not an integer"},
                      Refused{"40000", "readln: 40000 is outside -32768 to 32767"}}) {
        EXPECT_EQ(run.giveInput(r.line), QuadRun::State::WaitingForInput) << r.line;
        EXPECT_EQ(run.message(), r.message);
        EXPECT_EQ(run.cells()[0], 0);
        EXPECT_EQ(run.step(), QuadRun::State::WaitingForInput)
            << "a refused line is not read again";
    }
    // Blanks around the number are accepted. giveInput itself carries out the waiting readln, so
    // the cell, the echo and the changed cell are set without another step().
    EXPECT_EQ(run.giveInput(" -7 "), QuadRun::State::Ready);
    EXPECT_EQ(run.output(), " -7 \n") << "the line read, echoed as typed; no refused one";
    EXPECT_EQ(run.message(), "");
    EXPECT_EQ(run.changedCell(), 0);
    EXPECT_EQ(run.cells()[0], -7);
    EXPECT_EQ(run.run(100), QuadRun::State::Ended);
    EXPECT_EQ(run.output(), " -7 \n-7\n");
    // The three are readln, writeln and end: the end quad counts as a step, while the waits and
    // the refused lines do not.
    EXPECT_EQ(run.steps(), 3);
    EXPECT_EQ(run.step(), QuadRun::State::Ended);
    EXPECT_EQ(run.steps(), 3);
    // back() returns false once no step is left to undo, which ends the loop.
    while (run.back()) {}
    EXPECT_EQ(run.output(), "") << "the echo goes with the step that read the line";
}

TEST(QuadRun, BackUndoesEachStepExactly) {
    QuadRun run(programOf(Countdown));
    // Entry i is the moment after i steps, entry 0 the one before any. The loop below adds only
    // moments that are Ready, so the final one is added after it.
    std::vector<Moment> moments{momentOf(run)};
    while (run.step() == QuadRun::State::Ready) moments.push_back(momentOf(run));
    ASSERT_EQ(run.state(), QuadRun::State::Ended);
    moments.push_back(momentOf(run));
    EXPECT_EQ(run.output(), "3\n2\n1\ngo");
    // The final moment goes again, since the first Back leads from it to the one before end. The
    // countdown takes 3 passes of 4 quads, then the jump, the write and end: 15 steps, so 15
    // moments remain to be met.
    moments.pop_back();
    while (!moments.empty()) {
        ASSERT_TRUE(run.back());
        EXPECT_EQ(run.state(), QuadRun::State::Ready);
        // The whole moment is compared at each step, so a cell, an output or a counter restored
        // wrongly shows at the first step where it differs.
        EXPECT_EQ(momentOf(run), moments.back()) << "back to step " << moments.size() - 1;
        moments.pop_back();
    }
    EXPECT_FALSE(run.back());
    EXPECT_EQ(run.changedCell(), -1) << "the first quad stores nothing";
    // Running forward again shows that undoing left nothing behind that would change the run.
    EXPECT_EQ(run.run(100), QuadRun::State::Ended) << "the run goes again from the start";
    EXPECT_EQ(run.output(), "3\n2\n1\ngo");
}

TEST(QuadRun, StopsAtAFaultOrTheStepLimitAndBackLeavesEither) {
    QuadRun zero(
        programOf("Integers:\n 4\n 0\nStrings:\nQuads:\n write 1 0 0\n / 0 1 0\n end 0 0 0\n"));
    // The write puts out 4, then 4 / 0 fails. The failing quad is not counted and stays the next
    // one, so next and steps are both 1.
    EXPECT_EQ(zero.run(100), QuadRun::State::Failed);
    EXPECT_EQ(zero.message(), "division by zero");
    EXPECT_EQ(zero.next(), 1);
    EXPECT_EQ(zero.steps(), 1);
    EXPECT_EQ(zero.step(), QuadRun::State::Failed) << "a failed run stays failed";
    // Back undoes the last completed step, here the write, and not just the failure: the output is
    // empty and quad 0 is next again.
    ASSERT_TRUE(zero.back());
    EXPECT_EQ(zero.output(), "");
    EXPECT_EQ(zero.next(), 0);

    // The second argument is the limit for the whole run. The number given to run() bounds that
    // one call only, and 100 is large enough here for the limit of 5 to come first.
    QuadRun loop(programOf("Integers:\nStrings:\nQuads:\n goto 0 0 0\n"), 5);
    EXPECT_EQ(loop.run(100), QuadRun::State::StepLimit);
    EXPECT_EQ(loop.steps(), 5);
    EXPECT_EQ(loop.message(), "stopped after 5 steps; the program may never reach end");
    ASSERT_TRUE(loop.back());
    EXPECT_EQ(loop.state(), QuadRun::State::Ready);
    // After Back 4 steps are counted. The fifth is still allowed and leaves the run Ready; only
    // the attempt at a sixth gives StepLimit.
    EXPECT_EQ(loop.step(), QuadRun::State::Ready);
    EXPECT_EQ(loop.step(), QuadRun::State::StepLimit);
}

// A run that writes without end keeps the newest of its output only, at least half the bound
// once that much is written; Back takes the kept away and then goes on, output or not.
TEST(QuadRun, KeepsTheNewestOutputWithinItsBound) {
    QuadRun run(
        programOf("Integers:\nStrings:\n 'abcdefghi'\nQuads:\n writeln 3 0 0\n goto 0 0 0\n"));
    constexpr long long Lines = 100'000;  // 1,000,000 characters, five times the bound
    // A line costs two steps, the writeln and the goto, and adds 10 characters: nine letters and
    // the line end. Using up this call's steps leaves the run Ready, since it is not the run's own
    // limit.
    run.run(2 * Lines);
    ASSERT_EQ(run.state(), QuadRun::State::Ready);
    const std::size_t written = 10 * Lines;
    EXPECT_LE(run.output().size(), QuadRun::OutputKept);
    EXPECT_GE(run.output().size(), QuadRun::OutputKept / 2);
    // outputStart() is the number of characters dropped from the front, so it and the kept length
    // add up to everything written.
    EXPECT_EQ(run.outputStart() + run.output().size(), written);
    EXPECT_TRUE(run.output().ends_with("abcdefghi\nabcdefghi\n"));
    const std::size_t kept = run.output().size();
    while (!run.output().empty()) ASSERT_TRUE(run.back());
    // Undoing kept output shortens it from the end and leaves its start in place.
    EXPECT_EQ(run.outputStart(), written - kept);
    EXPECT_TRUE(run.back()) << "the steps go back on without the output";
    EXPECT_TRUE(run.back());
    // The two Backs undo a goto and the writeln before it. With nothing kept, the 10 characters of
    // that line come off the start instead.
    EXPECT_EQ(run.outputStart(), written - kept - 10);
}
