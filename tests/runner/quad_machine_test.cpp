// Running quads written by hand: what the compiler never writes (jumps and addresses outside,
// strange io kinds) and the exact effect of input, output, the step limit and the trace.

#include <gtest/gtest.h>

#include <sstream>

#include "quad_machine.h"

namespace {

// What one run leaves behind, with the program's output kept apart from the trace so that each can
// be compared exactly.
struct Outcome {
    std::string out;
    std::string trace;
    RunResult result;
};

// Parses and runs a program given as text. Text that does not parse comes back as a failed run at
// quad -1 with a "malformed: " message, so a mistake in a test's program shows up in its
// comparisons instead of throwing from std::get.
Outcome run(const std::string& qad, const std::string& input = "",
            long long maxSteps = DefaultMaxSteps) {
    auto parsed = parseQuadProgram(qad);
    if (!std::holds_alternative<QuadProgram>(parsed))
        return {
            {}, {}, {RunEnd::Failed, -1, "malformed: " + std::get<QuadFileError>(parsed).reason}};
    std::istringstream in(input);
    std::ostringstream out;
    std::ostringstream trace;
    RunResult result = runQuadProgram(std::get<QuadProgram>(parsed), in, out, {maxSteps, &trace});
    return {out.str(), trace.str(), result};
}

// Gives the end a name, so that a failed comparison prints words rather than a number. The return
// after the switch serves only values outside the enumerators.
const char* endText(RunEnd end) {
    switch (end) {
    case RunEnd::Ended: return "ended";
    case RunEnd::Failed: return "failed";
    case RunEnd::StepLimit: return "step limit";
    }
    return "";
}

}  // namespace

TEST(QuadMachine, StopsWhereTheQuadsGoWrong) {
    struct Case {
        const char* qad;
        // The readln cases supply a valid "1", so running out of input cannot be the reason they
        // fail.
        const char* input;
        const char* out;
        // The index, from 0, at which the run stopped. For a run off the end it is one past the
        // last quad: 1 after a single quad, 0 when there are none.
        int quad;
        const char* message;
    };
    // The ranges in the messages are inclusive indices, so one quad or cell reads "0 to 0". An
    // array element's cell is the base plus the value held in the index cell: in the :=[] case
    // base 0 and a cell holding 5 give cell 5.
    const Case cases[] = {
        {"Integers:\nStrings:\nQuads:\n goto 0 0 5\n", "", "", 0,
         "jump to quad 5 is outside the quads (0 to 0)"},
        {"Integers:\n 1\nStrings:\nQuads:\n = 0 0 -1\n end 0 0 0\n", "", "", 0,
         "jump to quad -1 is outside the quads (0 to 1)"},
        {"Integers:\n 1\nStrings:\nQuads:\n := 0 0 7\n", "", "", 0,
         "cell 7 is outside the Integer Memory (0 to 0)"},
        {"Integers:\nStrings:\nQuads:\n + 0 0 0\n", "", "", 0,
         "cell 0 is outside the Integer Memory (which is empty)"},
        {"Integers:\n 5\nStrings:\nQuads:\n :=[] 0 0 0\n", "", "", 0,
         "array element 0 + 5 = cell 5 is outside the Integer Memory (0 to 0)"},
        {"Integers:\nStrings:\n 'a'\nQuads:\n write 3 0 0\n writeln 3 0 1\n", "", "a", 1,
         "string 1 is outside the String Memory (0 to 0)"},
        {"Integers:\nStrings:\nQuads:\n writeln 0 0 0\n", "", "\n", 1,
         "the run went past the last quad without reaching end"},
        {"Integers:\nStrings:\nQuads:\n", "", "", 0,
         "the run went past the last quad without reaching end"},
        {"Integers:\nStrings:\nQuads:\n write 7 0 0\n", "", "", 0, "io kind 7 is not 1, 2 or 3"},
        {"Integers:\nStrings:\nQuads:\n write 0 0 0\n", "", "", 0, "io kind 0 is not 1, 2 or 3"},
        {"Integers:\nStrings:\n 'x'\nQuads:\n readln 3 0 0\n", "1\n", "", 0,
         "readln cannot read into a string (io kind 3)"},
        {"Integers:\n 1\nStrings:\nQuads:\n readln 2 0 0\n", "1\n", "", 0,
         "array element 0 + 1 = cell 1 is outside the Integer Memory (0 to 0)"},
        {"Integers:\n 4\n 0\nStrings:\nQuads:\n write 1 0 0\n / 0 1 0\n", "", "4", 1,
         "division by zero"},
    };
    for (const Case& c : cases) {
        Outcome o = run(c.qad, c.input);
        EXPECT_STREQ(endText(o.result.end), "failed") << c.qad;
        EXPECT_EQ(o.result.quad, c.quad) << c.qad;
        EXPECT_EQ(o.result.message, c.message) << c.qad;
        // Output written before the failure is kept: the division case has already written 4 when
        // quad 1 fails.
        EXPECT_EQ(o.out, c.out) << c.qad;
    }
}

TEST(QuadMachine, ReadsOneIntegerALine) {
    // Reads into cell 0 and writes it back, so the output shows the value as it was understood,
    // such as 7 for "+7".
    constexpr const char* Echo =
        "Integers:\n 0\nStrings:\nQuads:\n readln 1 0 0\n writeln 1 0 0\n end 0 0 0\n";
    struct Case {
        const char* input;
        const char* out;
        const char* message;
    };
    // Blanks around the number and a missing final newline are accepted, and both ends of the
    // 16-bit range are valid. A second number on the line, a hexadecimal prefix or a sign alone is
    // refused, and an empty line gets a different message from the end of input.
    const Case cases[] = {
        {"42\n", "42\n", ""},
        {"  -12 \t\r\n", "-12\n", ""},
        {"+7", "7\n", ""},
        {"-32768\n", "-32768\n", ""},
        {"32767\n", "32767\n", ""},
        {"-0\n", "0\n", ""},
        {"32768\n", "", "readln: 32768 is outside -32768 to 32767"},
        {"-99999999999999999999\n", "", "readln: -99999999999999999999 is outside -32768 to 32767"},
        {"\n", "", "readln: '' is not an integer"},
        {"1 2\n", "", "readln: '1 2' is not an integer"},
        {"0x10\n", "", "readln: '0x10' is not an integer"},
        {"-\n", "", "readln: '-' is not an integer"},
        {"", "", "readln found no more input"},
    };
    for (const Case& c : cases) {
        Outcome o = run(Echo, c.input);
        EXPECT_EQ(o.out, c.out) << c.input;
        EXPECT_EQ(o.result.message, c.message) << c.input;
        // An empty expected message marks the cases that must end normally.
        EXPECT_STREQ(endText(o.result.end), *c.message ? "failed" : "ended") << c.input;
    }
}

// A string cut short loses just its opening quote, and a lone quote writes as nothing. The first
// quad is a write, so "big" shares its line with the empty string that follows.
TEST(QuadMachine, WritesStringsWithoutTheirQuotes) {
    Outcome o =
        run("Integers:\nStrings:\n 'big'\n ''\n 'cut at the lexeme\n '\nQuads:\n"
            " write 3 0 0\n writeln 3 0 1\n writeln 3 0 2\n writeln 3 0 3\n end 0 0 0\n");
    EXPECT_EQ(o.out, "big\ncut at the lexeme\n\n");
    EXPECT_STREQ(endText(o.result.end), "ended");
}

// Dividing -32768 by -1 gives 32768, which wraps to -32768. Then -32768 + 1 - 7 is -32774, and
// adding 65536 gives 32762. Last, 7 / -2 is -3.5, cut to -3 where rounding down would give -4.
TEST(QuadMachine, WrapsAroundSixteenBitsAndTruncatesTowardZero) {
    Outcome o =
        run("Integers:\n -32768\n -1\n 7\n -2\n 0\nStrings:\nQuads:\n"
            " / 0 1 4\n writeln 1 0 4\n - 0 1 4\n - 4 2 4\n writeln 1 0 4\n"
            " / 2 3 4\n writeln 1 0 4\n end 0 0 0\n");
    EXPECT_EQ(o.out, "-32768\n32762\n-3\n");
}

TEST(QuadMachine, StopsAtTheStepLimit) {
    Outcome loop = run("Integers:\nStrings:\nQuads:\n goto 0 0 0\n", "", 5);
    // Reaching the limit is an end of its own, distinct from a failure.
    EXPECT_STREQ(endText(loop.result.end), "step limit");
    EXPECT_EQ(loop.result.quad, 0);
    EXPECT_EQ(loop.result.message, "stopped after 5 steps; the program may never reach end");
    // A program of exactly as many quads as the limit allows ends normally.
    Outcome exact = run("Integers:\nStrings:\nQuads:\n writeln 0 0 0\n end 0 0 0\n", "", 2);
    EXPECT_STREQ(endText(exact.result.end), "ended");
}

// Reading 1 into cell 0 makes 1 < 2 true, so the run jumps from quad 1 to quad 3 and the goto at 2
// leaves no trace line. A changed cell or a jump is noted after the bar.
TEST(QuadMachine, TracesEachQuadApartFromTheOutput) {
    Outcome o =
        run("Integers:\n 0\n 2\nStrings:\nQuads:\n readln 1 0 0\n < 0 1 3\n"
            " goto 0 0 4\n writeln 1 0 0\n end 0 0 0\n",
            "1\n");
    EXPECT_EQ(o.out, "1\n");
    EXPECT_EQ(o.trace,
              "0: readln 1 0 0 | cell 0 = 1\n"
              "1: < 0 1 3 | jump to 3\n"
              "3: writeln 1 0 0\n"
              "4: end 0 0 0\n");
    // With 5 < 2 false the run falls through to the next quad, and the trace says so.
    Outcome other = run("Integers:\n 5\n 2\nStrings:\nQuads:\n < 0 1 0\n end 0 0 0\n");
    EXPECT_EQ(other.trace, "0: < 0 1 0 | no jump\n1: end 0 0 0\n");
}

// An endless writer is stopped at the write that would pass the bound; what came before it is
// written whole, so that a bound of exactly the output lets the program end.
TEST(QuadMachine, StopsAtTheOutputBound) {
    auto parsed = parseQuadProgram(
        "Integers:\n 12\nStrings:\nQuads:\n writeln 1 0 0\n goto 0 0 0\n end 0 0 0\n");
    // Refers into parsed, which must therefore outlive the run.
    const QuadProgram& endless = std::get<QuadProgram>(parsed);
    // Shared by both runs below, as neither program reads.
    std::istringstream in;
    std::ostringstream out;
    RunResult stopped = runQuadProgram(endless, in, out, {.maxOutput = 10});
    EXPECT_STREQ(endText(stopped.end), "failed");
    // The run stops at the writeln itself, not at the goto after it.
    EXPECT_EQ(stopped.quad, 0);
    EXPECT_EQ(stopped.message, "output too long: more than 10 bytes written");
    EXPECT_EQ(out.str(), "12\n12\n12\n");  // a fourth "12" would end at byte 11

    // One "12" and its newline make 3 bytes, exactly the bound given below.
    auto once = parseQuadProgram("Integers:\n 12\nStrings:\nQuads:\n writeln 1 0 0\n end 0 0 0\n");
    std::ostringstream exact;
    EXPECT_STREQ(
        endText(runQuadProgram(std::get<QuadProgram>(once), in, exact, {.maxOutput = 3}).end),
        "ended");
    EXPECT_EQ(exact.str(), "12\n");
}
