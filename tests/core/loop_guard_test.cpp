// The loop guard that ends every run: a press about to begin as an earlier one of its run began
// is not made, and the box says which and what goes round the end of the text; a run that
// ends by itself passes through it untouched.

#include <gtest/gtest.h>

#include "loop_guard.h"
#include "press.h"
#include "session.h"
#include "source_file.h"

namespace {

// Its last string goes round the end of the text to the first quote, and so for ever.
constexpr const char* StringRound = "program p; begin writeln('{'}) ; writeln ('";

struct LoopCase {
    const char* name;
    const char* text;
    Button button;
    int pressesFirst;        // made by hand before the guarded run begins
    long stoppedAt;          // the press not made
    long repeats;            // the earlier press it would have begun as
    const char* goingRound;  // in the detail
};

const LoopCase Loops[] = {
    {"a string", StringRound, Button::Parse, 0, 30, 20,
     "The string that begins at line 1, column 43 goes round the end of the text: no quote"},
    {"a comment", "} {", Button::Scan, 1, 2, 1,
     "The comment that begins at line 1, column 3 goes round the end of the text: no }"},
};

// Presses under the guard until the run ends or the guard stops it.
std::optional<LoopStop> pressGuarded(Session& s, Button button, long& presses) {
    LoopGuard guard(button != Button::Scan);
    for (presses = 1; presses < 100000; ++presses) {
        if (std::optional<LoopStop> stop = guard.check(s.ws)) return stop;
        press(s.ws, button);
        if (runEnded(s.ws, button)) return std::nullopt;
    }
    return std::nullopt;
}

}  // namespace

TEST(LoopGuard, StopsBeforeThePressThatWouldRepeatAndSaysWhatGoesRound) {
    for (const LoopCase& c : Loops) {
        SCOPED_TRACE(c.name);
        Session s(c.text);
        for (int i = 0; i < c.pressesFirst; ++i) press(s.ws, c.button);
        long presses = 0;
        std::optional<LoopStop> stop = pressGuarded(s, c.button, presses);
        ASSERT_TRUE(stop);
        EXPECT_EQ(stop->press, c.stoppedAt);
        EXPECT_EQ(stop->repeats, c.repeats);
        std::string detail = loopStopDetail(s.ws, *stop, "press");
        EXPECT_NE(detail.find("The press " + std::to_string(c.stoppedAt) +
                              " would begin exactly as press " + std::to_string(c.repeats)),
                  std::string::npos)
            << detail;
        EXPECT_NE(detail.find(c.goingRound), std::string::npos) << detail;
    }
}

TEST(LoopGuard, LetsEveryRunOfTheLargestProgramEnd) {
    for (Button button : {Button::Scan, Button::Parse, Button::Compile}) {
        Session s(readSourceFile(QUILLON_SOURCE_DIR "/examples/large_4999.qls").text);
        long presses = 0;
        EXPECT_FALSE(pressGuarded(s, button, presses));
        EXPECT_TRUE(runEnded(s.ws, button));
    }
}

// compileAll stops with its one box and leaves the compilation as it stood, to go on by hand.
TEST(LoopGuard, CompileAllStopsWithItsBoxAndTheRunStaysUnderWay) {
    Session s(StringRound);
    EXPECT_EQ(compileAll(s.ws), Outcome::Stopped);
    ASSERT_EQ(s.boxes.shown.size(), 1u);
    EXPECT_EQ(s.boxes.shown[0].text, "The compilation would never end");
    EXPECT_NE(s.boxes.shown[0].detail.find("The string that begins at line 1, column 43"),
              std::string::npos);
    EXPECT_EQ(s.ws.stepMode, StepMode::Compiling);
    EXPECT_GT(s.ws.parseStack.lineCount(), 0);
    EXPECT_EQ(press(s.ws, Button::Compile), Outcome::Continued);
    EXPECT_EQ(press(s.ws, Button::QuadFile), Outcome::Stopped);  // and again, from there
    EXPECT_EQ(s.boxes.shown.size(), 2u);
}
