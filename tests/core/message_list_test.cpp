// The window's list of messages without a window: each box with its place and the press that
// showed it, counted as the step counter counts; the scanner's warnings listed once; where a
// message's press stands in the history as Back, new presses, edits and the budget change it.

#include <gtest/gtest.h>

#include "fakes.h"
#include "message_list.h"
#include "press.h"
#include "run_recording.h"

namespace {

struct Listed {
    explicit Listed(std::string text, RecordingOptions options = {})
        : s(std::move(text)), recording(s.ws, s.boxes, options), list(s.ws, recording) {
        s.boxes.whileOpen = [this](const ShownBox& box) { list.boxShown(box); };
    }

    void pressAndCatchUp(Button button) {
        press(s.ws, button);
        list.catchUp();
    }

    Session s;
    RunRecording recording;
    MessageList list;
};

constexpr const char* Misspelt = "program p;\r\nbegin\r\n  whiel x := 1\r\nend.";

}  // namespace

TEST(MessageList, AFailureIsListedWithItsPlaceAndPressAndBackGoesJustBeforeIt) {
    Listed l(Misspelt);
    l.pressAndCatchUp(Button::Scan);
    l.pressAndCatchUp(Button::Scan);
    std::string beforeFailing;
    int parsePresses = 0;
    while (l.s.boxes.shown.empty()) {
        beforeFailing = stateOf(l.s.ws);
        l.pressAndCatchUp(Button::Parse);
        ++parsePresses;
    }
    ASSERT_EQ(l.list.messages().size(), 1u);
    Message failure = l.list.messages()[0];
    EXPECT_EQ(failure.kind, MessageKind::Error);
    EXPECT_EQ(failure.text, "Parse Error");
    EXPECT_EQ(failure.detail, l.s.boxes.shown[0].detail);
    EXPECT_EQ(failure.summary, failureSummary(*l.s.ws.hidden.lastFailure));
    EXPECT_EQ(failure.place, (LineColumn{3, 9}));
    EXPECT_EQ(failure.token, l.s.ws.hidden.lastFailure->token);
    ASSERT_TRUE(failure.press);
    EXPECT_EQ(failure.press->counted, "Parse: press " + std::to_string(parsePresses));
    std::size_t index = 2 + static_cast<std::size_t>(parsePresses) - 1;  // after the two Scans
    EXPECT_EQ(failure.press->serial, index);

    PressStanding standing = l.list.standing(failure);
    EXPECT_EQ(standing.kind, PressStanding::InHistory);
    EXPECT_EQ(standing.index, index);
    EXPECT_EQ(standing.away, -1);
    while (l.recording.history().done() > standing.index) l.recording.back();
    EXPECT_EQ(stateOf(l.s.ws), beforeFailing);
    EXPECT_EQ(l.list.standing(failure).away, 0);
    EXPECT_EQ(l.list.standingText(failure), "Shown at Parse: press " +
                                                std::to_string(parsePresses) +
                                                "; the panes show the state just before it.");
    l.recording.back();
    EXPECT_EQ(l.list.standing(failure).away, 1);  // Forward goes to it now

    // Another press in its place: the press that showed the box is gone.
    l.pressAndCatchUp(Button::Scan);
    EXPECT_EQ(l.list.standing(failure).kind, PressStanding::Replaced);
    EXPECT_EQ(l.list.standingText(failure),
              "Shown at Parse: press " + std::to_string(parsePresses) +
                  ", which is no longer in the history: the presses made after going back took "
                  "its place.");
    EXPECT_EQ(l.list.messages().size(), 1u);  // Back and new presses list nothing
}

// The same box again, made by Forward or by the same press after Back, is the same press.
TEST(MessageList, ThePressThatShowedABoxStaysWhenBackAndForwardOrTheSamePressMakeItAgain) {
    Listed l("program p; begin x := 1 end.");
    while (l.s.boxes.shown.empty()) l.pressAndCatchUp(Button::Compile);
    ASSERT_EQ(l.list.messages().size(), 1u);
    Message failure = l.list.messages()[0];
    EXPECT_EQ(failure.summary, "Unknown identifier \"x\"");
    l.recording.back();
    l.recording.forward();
    EXPECT_EQ(l.list.standing(failure).kind, PressStanding::InHistory);
    l.recording.back();
    l.pressAndCatchUp(Button::Compile);
    EXPECT_EQ(l.list.standing(failure).kind, PressStanding::InHistory);
    ASSERT_EQ(l.list.messages().size(), 2u);  // shown again: listed again
    EXPECT_EQ(l.list.messages()[1].press->serial, failure.press->serial);
}

TEST(MessageList, TheScannersWarningsAreListedOnceWithThePressThatFoundThem) {
    Listed l("program my_var;\r\nbegin\r\nend.");
    int foundAt = 0;
    for (int presses = 1; l.s.ws.registers.lastTokenClass != "_endfile"; ++presses) {
        l.pressAndCatchUp(Button::Scan);
        if (foundAt == 0 && !l.s.ws.sideLists.warnings.empty()) foundAt = presses;
    }
    ASSERT_EQ(l.list.messages().size(), 1u);
    Message warning = l.list.messages()[0];
    EXPECT_EQ(warning.kind, MessageKind::Warning);
    EXPECT_EQ(warning.summary,
              "Warning: the character \"_\" is passed over: no token begins with it.");
    EXPECT_EQ(warning.place, (LineColumn{1, 11}));
    EXPECT_EQ(warning.token, (SourceRange{10, 11}));
    ASSERT_TRUE(warning.press);
    EXPECT_EQ(warning.press->counted, "Scan: press " + std::to_string(foundAt));
    EXPECT_EQ(l.list.standing(warning).index, static_cast<std::size_t>(foundAt - 1));

    // Back past it and Forward again, then a whole other run over the same text: still one.
    while (l.recording.back()) l.list.catchUp();
    while (l.recording.forward()) l.list.catchUp();
    while (l.s.boxes.shown.empty()) l.pressAndCatchUp(Button::Parse);
    EXPECT_EQ(l.list.messages().size(), 2u);  // the warning, and the Parse Error it explains
    EXPECT_EQ(l.list.messages()[1].text, "Parse Error");

    l.recording.restart({});  // an edit
    l.list.historyEnded();
    EXPECT_EQ(l.list.standing(warning).kind, PressStanding::EndedByEdit);
    EXPECT_EQ(l.list.standingText(warning),
              "Shown at Scan: press " + std::to_string(foundAt) +
                  ", which is no longer in the history: an edit of the text ended it.");
    l.pressAndCatchUp(Button::Scan);
    l.pressAndCatchUp(Button::Scan);
    l.pressAndCatchUp(Button::Scan);
    EXPECT_EQ(l.list.messages().size(), 3u);  // found again in the new history

    l.list.clear();  // New, Open
    EXPECT_TRUE(l.list.messages().empty());
    EXPECT_EQ(l.list.clears(), 1u);
}

TEST(MessageList, ABoxOfNoPressAndAPressTheBudgetDroppedSaySo) {
    Listed l(Misspelt, {.budget = 1});  // every press but the latest is dropped
    l.s.ws.boxes.showBox("Save source file first", BoxTitle, BoxIcon::Exclamation, BoxButtons::Ok);
    ASSERT_EQ(l.list.messages().size(), 1u);
    EXPECT_EQ(l.list.standing(l.list.messages()[0]).kind, PressStanding::NoPress);
    EXPECT_EQ(l.list.standingText(l.list.messages()[0]), "Shown outside the step presses.");

    while (l.s.boxes.shown.size() < 2) l.pressAndCatchUp(Button::Parse);
    Message failure = l.list.messages()[1];
    EXPECT_EQ(l.list.standing(failure).kind, PressStanding::InHistory);
    EXPECT_EQ(failure.press->counted.substr(0, 13), "Parse: press ");
    l.pressAndCatchUp(Button::Scan);
    EXPECT_EQ(l.list.standing(failure).kind, PressStanding::Dropped);
    EXPECT_NE(l.list.standingText(failure).find("it was dropped to keep the history within"),
              std::string::npos);
}
