// What a press says of itself: a front end learns a run's outcome from press(), never from the
// text of a box.

#include <gtest/gtest.h>

#include "press.h"
#include "session.h"
#include "test_files.h"

namespace {

// Each table row is driven press by press to the end of its run, comparing the outcome that
// press() returns at the start, in the middle and at the end. A second test follows the QuadFile
// button through its compile and write presses. Every case builds its own Session, so no state
// passes between them.
struct OutcomeCase {
    const char* name;
    const char* text;
    Button button;
    Outcome first;  // the first press
    Outcome last;   // the press that ends the run
};

const OutcomeCase Cases[] = {
    {"scan", "ab;", Button::Scan, Outcome::Started, Outcome::Succeeded},
    {"scan of nothing", "", Button::Scan, Outcome::Succeeded, Outcome::Succeeded},
    {"parse", "program p; begin end.", Button::Parse, Outcome::Started, Outcome::Succeeded},
    {"parse error", "program ; begin end.", Button::Parse, Outcome::Started, Outcome::Failed},
    {"compile", "program p; begin end.", Button::Compile, Outcome::Started, Outcome::Succeeded},
    {"failed action", "program p; begin x := 1 end.", Button::Compile, Outcome::Started,
     Outcome::Failed},
};

TEST(Press, TellsHowTheRunWent) {
    for (const OutcomeCase& c : Cases) {
        SCOPED_TRACE(c.name);
        Session s(c.text);
        Outcome outcome = press(s.ws, c.button);
        EXPECT_EQ(outcome, c.first);
        int presses = 1;
        // The count stops a run that never ends. An empty scan has ended after its first press, so
        // the body is skipped and that same outcome is checked as the last.
        while (!runEnded(s.ws, c.button) && presses++ < 1000) {
            outcome = press(s.ws, c.button);
            if (!runEnded(s.ws, c.button)) {
                EXPECT_EQ(outcome, Outcome::Continued);
            }
        }
        EXPECT_EQ(outcome, c.last);
        // Once ended, Scan is still the running button, while Parse and Compile are not.
        EXPECT_EQ(runningButton(s.ws) == c.button, c.button == Button::Scan);
    }
}

TEST(Press, QuadFileCompilesThenWrites) {
    TempDir dir;
    Session s("program p; begin end.");
    s.ws.currentFileName = (dir.path / "p.qls").string();
    EXPECT_EQ(press(s.ws, Button::QuadFile), Outcome::Succeeded);
    EXPECT_EQ(press(s.ws, Button::QuadFile), Outcome::Written);
    EXPECT_EQ(s.ws.status.text(), "Quad file: P.QAD");

    Session untitled("program p; begin end.");
    // With the compilation already finished, the next QuadFile press goes straight to writing.
    EXPECT_EQ(compileAll(untitled.ws), Outcome::Succeeded);
    EXPECT_EQ(press(untitled.ws, Button::QuadFile), Outcome::Failed);
    EXPECT_EQ(untitled.boxes.shown.back().text, "Save source file first");
}

}  // namespace
