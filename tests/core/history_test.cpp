// The history of presses: Back undoes any number of presses exactly, every hidden field
// included, Forward makes them again, and neither shows a box. The property test runs random
// keys over generated programs and compares each end state with the same keys, the undone
// presses left out, on a fresh workspace.

#include <gtest/gtest.h>

#include <random>

#include "fakes.h"
#include "grammar_tables.h"
#include "press.h"
#include "program_generator.h"
#include "run_recording.h"
#include "test_files.h"
#include "workspace_fields.h"

namespace {

// What a press may change besides the lines, group by group. Compared with ==, it takes in a
// field added to a group whether the dump shows it or not.
struct Fields {
    WorkspaceFields fields;
    SideLists<> sideLists;
    bool operator==(const Fields&) const = default;
};

Fields fieldsNow(const Workspace& ws) { return {fieldsOf(ws), ws.sideLists}; }

Button buttonOf(char key) {
    switch (key) {
    case 's': return Button::Scan;
    case 'p': return Button::Parse;
    case 'c': return Button::Compile;
    default: return Button::QuadFile;
    }
}

// Bursts of one key, so that runs reach their end (and their box) as well as being abandoned.
std::string randomKeys(std::mt19937& random) {
    auto pick = [&random](int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); };
    static const char bursts[] = "ppccsqbbf";
    std::string keys;
    for (int burst = 1 + pick(8); burst > 0; --burst) {
        char key = bursts[pick(sizeof bursts - 1)];
        int length = key == 'q'                 ? 1 + pick(2)
                     : key == 'b' || key == 'f' ? 1 + pick(25)
                                                : 1 + pick(90);
        keys.append(static_cast<std::size_t>(length), key);
    }
    return keys;
}

// The presses a sequence leaves in effect: b takes the latest back, f makes it again, a new
// press forgets what b took.
std::string pressesInEffect(const std::string& keys) {
    std::string done, undone;
    for (char key : keys) {
        if (key == 'b') {
            if (!done.empty()) undone += done.back(), done.pop_back();
        } else if (key == 'f') {
            if (!undone.empty()) done += undone.back(), undone.pop_back();
        } else {
            done += key;
            undone.clear();
        }
    }
    return done;
}

void apply(Session& s, RunRecording* history, const std::string& keys) {
    for (char key : keys) {
        if (key == 'b')
            history->back();
        else if (key == 'f')
            history->forward();
        else
            press(s.ws, buttonOf(key));
    }
}

struct HistoryTest : ::testing::Test {
    TempDir dir;
    std::string sourcePath = (dir.path / "prog.qls").string();

    std::unique_ptr<Session> open(const std::string& text) const {
        auto s = std::make_unique<Session>(text);
        s->ws.currentFileName = sourcePath;
        return s;
    }
};

}  // namespace

TEST_F(HistoryTest, BacksAndForwardsEqualTheSameKeysWithoutTheUndonePresses) {
    ProgramGenerator programs(13);
    std::mt19937 random(7);
    for (int trial = 0; trial < 400; ++trial) {
        std::string text = programs.program();
        std::string keys = randomKeys(random);
        auto withBacks = open(text);
        RunRecording history(withBacks->ws, withBacks->boxes, {});
        std::string start = stateOf(withBacks->ws);
        apply(*withBacks, &history, keys);
        auto straight = open(text);
        apply(*straight, nullptr, pressesInEffect(keys));
        ASSERT_EQ(stateOf(withBacks->ws), stateOf(straight->ws))
            << "keys " << keys << "\nprogram " << text;
        while (history.back()) {}
        ASSERT_EQ(stateOf(withBacks->ws), start) << "keys " << keys << "\nprogram " << text;
    }
}

// Each Back and Forward gives every group of fields back whole, as it stood after that press.
TEST_F(HistoryTest, BackAndForwardGiveBackEveryFieldOfEachGroup) {
    ProgramGenerator programs(5);
    std::mt19937 random(3);
    for (int trial = 0; trial < 60; ++trial) {
        std::string keys = randomKeys(random);
        std::erase_if(keys, [](char key) { return key == 'b' || key == 'f'; });
        auto s = open(programs.program());
        RunRecording history(s->ws, s->boxes, {});
        std::vector<Fields> afterPress{fieldsNow(s->ws)};
        for (char key : keys) {
            press(s->ws, buttonOf(key));
            afterPress.push_back(fieldsNow(s->ws));
        }
        while (history.back())
            ASSERT_TRUE(fieldsNow(s->ws) == afterPress[history.history().done()])
                << "keys " << keys;
        while (history.forward())
            ASSERT_TRUE(fieldsNow(s->ws) == afterPress[history.history().done()])
                << "keys " << keys;
    }
}

// Back after the box gives the panes as they stood before the failing press; Forward the
// emptied ones again, without the box.
TEST_F(HistoryTest, BackAfterAFailureGivesTheStateBeforeIt) {
    auto s = open("program p; begin x := 1 end.");
    RunRecording history(s->ws, s->boxes, {});
    std::string beforeFailure;
    while (s->boxes.shown.empty()) {
        beforeFailure = stateOf(s->ws);
        press(s->ws, Button::Compile);
    }
    std::string failed = stateOf(s->ws);
    ASSERT_EQ(s->boxes.shown.back().text, "Unknown identifier");
    EXPECT_EQ(s->ws.parseStack.lineCount(), 0);
    EXPECT_TRUE(history.back());
    EXPECT_EQ(stateOf(s->ws), beforeFailure);
    EXPECT_TRUE(history.forward());
    EXPECT_EQ(stateOf(s->ws), failed);
    EXPECT_FALSE(history.forward());
    EXPECT_EQ(s->boxes.shown.size(), 1u);
}

TEST_F(HistoryTest, BackWithNothingToUndoChangesNothing) {
    auto s = open("program p; begin end.");
    RunRecording history(s->ws, s->boxes, {});
    std::string start = stateOf(s->ws);
    EXPECT_FALSE(history.back());
    press(s->ws, Button::Scan);
    press(s->ws, Button::Scan);
    EXPECT_TRUE(history.back());
    EXPECT_TRUE(history.back());
    EXPECT_FALSE(history.back());
    EXPECT_EQ(stateOf(s->ws), start);
    EXPECT_EQ(history.history().done(), 0u);
    EXPECT_EQ(history.history().records().size(), 2u);
}

// A new press drops the presses undone; clear() forgets all and leaves the workspace alone.
TEST_F(HistoryTest, ANewPressDropsTheUndoneAndClearForgetsAll) {
    auto s = open("program p; begin end.");
    RunRecording history(s->ws, s->boxes, {});
    for (int i = 0; i < 3; ++i) press(s->ws, Button::Parse);
    history.back();
    history.back();
    press(s->ws, Button::Scan);
    ASSERT_EQ(history.history().records().size(), 2u);
    EXPECT_EQ(history.history().records()[0].button, Button::Parse);
    EXPECT_EQ(history.history().records()[0].outcome, Outcome::Started);
    EXPECT_EQ(history.history().records()[1].button, Button::Scan);
    EXPECT_FALSE(history.forward());
    std::string now = stateOf(s->ws);
    history.restart({});
    EXPECT_FALSE(history.back());
    EXPECT_EQ(stateOf(s->ws), now);
}

// New and Open clear the history, then reset: the reset is the start of the new history.
TEST_F(HistoryTest, AfterClearTheNextPressStartsTheHistory) {
    auto s = open("program p; var x : integer; begin x := 1; end.");
    RunRecording history(s->ws, s->boxes, {});
    press(s->ws, Button::QuadFile);
    ASSERT_FALSE(s->ws.sideLists.quadPositions.empty());
    history.restart({});
    resetWorkspace(s->ws);
    s->ws.stepMode = StepMode::Idle;
    std::string start = stateOf(s->ws);
    for (int i = 0; i < 30; ++i) press(s->ws, Button::Compile);
    while (history.back()) {}
    EXPECT_EQ(stateOf(s->ws), start);
}

// A compilation in one call (the Run window's, before it runs) is undone as one press.
TEST_F(HistoryTest, CompileAllIsOnePressOfCompile) {
    auto s = open("program p; var x : integer; begin x := 1; end.");
    RunRecording history(s->ws, s->boxes, {});
    for (int i = 0; i < 5; ++i) press(s->ws, Button::Compile);
    std::string partway = stateOf(s->ws);
    EXPECT_EQ(compileAll(s->ws), Outcome::Succeeded);
    ASSERT_EQ(history.history().records().size(), 6u);
    EXPECT_EQ(history.history().records().back().button, Button::Compile);
    EXPECT_EQ(history.history().records().back().outcome, Outcome::Succeeded);
    history.back();
    EXPECT_EQ(stateOf(s->ws), partway);
}

// The quad file that a press wrote stays written when the press is undone and made again.
TEST_F(HistoryTest, AWrittenQuadFileStaysAndIsNotWrittenAgain) {
    auto s = open("program p; begin end.");
    RunRecording history(s->ws, s->boxes, {});
    press(s->ws, Button::QuadFile);
    EXPECT_EQ(press(s->ws, Button::QuadFile), Outcome::Written);
    std::filesystem::path quadFile = dir.path / "PROG.qad";
    std::string written = readFile(quadFile);
    ASSERT_FALSE(written.empty());
    history.back();
    EXPECT_EQ(readFile(quadFile), written);
    std::filesystem::remove(quadFile);
    history.forward();
    EXPECT_FALSE(std::filesystem::exists(quadFile));
    EXPECT_EQ(s->ws.status.text(), "Quad file: PROG.QAD");
}

// Past its budget the history drops its oldest presses, and only those: what it keeps stays
// exact, Back ends where the dropped presses left the workspace, and the bytes it counts are
// what its records hold.
TEST_F(HistoryTest, ABudgetDropsTheOldestPressesAndKeepsTheRestExact) {
    ProgramGenerator programs(29);
    std::mt19937 random(11);
    constexpr std::size_t Budget = 20'000;
    for (int trial = 0; trial < 150; ++trial) {
        std::string text = programs.program();
        std::string keys = randomKeys(random);
        auto withBudget = open(text);
        RunRecording history(withBudget->ws, withBudget->boxes, {.budget = Budget});
        // The presses in effect as pressesInEffect() has them, except that Back stops at the
        // oldest press kept.
        std::string inEffect, undone;
        for (char key : keys) {
            if (key == 'b') {
                bool moved = history.back();
                ASSERT_EQ(moved, inEffect.size() > history.history().dropped().count)
                    << "keys " << keys;
                if (moved) undone += inEffect.back(), inEffect.pop_back();
            } else if (key == 'f') {
                ASSERT_EQ(history.forward(), !undone.empty()) << "keys " << keys;
                if (!undone.empty()) inEffect += undone.back(), undone.pop_back();
            } else {
                press(withBudget->ws, buttonOf(key));
                inEffect += key;
                undone.clear();
                ASSERT_TRUE(history.history().recordBytes() <= Budget ||
                            history.history().records().size() == 1);
            }
        }
        const std::size_t dropped = history.history().dropped().count;
        ASSERT_EQ(dropped + history.history().done(), inEffect.size()) << "keys " << keys;
        auto straight = open(text);
        apply(*straight, nullptr, inEffect);
        ASSERT_EQ(stateOf(withBudget->ws), stateOf(straight->ws)) << "keys " << keys;
        while (history.back()) {}
        auto atOldestKept = open(text);
        apply(*atOldestKept, nullptr, inEffect.substr(0, dropped));
        ASSERT_EQ(stateOf(withBudget->ws), stateOf(atOldestKept->ws))
            << "keys " << keys << "\nprogram " << text;
        while (history.forward()) {}
        auto atTheEnd = open(text);
        apply(*atTheEnd, nullptr, inEffect + std::string(undone.rbegin(), undone.rend()));
        ASSERT_EQ(stateOf(withBudget->ws), stateOf(atTheEnd->ws)) << "keys " << keys;
    }
}

// The bytes counted go with the records kept: those a new press drops after Back, and all
// at clear().
// Back and Forward with the tree move its undo out of a record and back; the count does not drift.
TEST_F(HistoryTest, RecordBytesFollowTheRecordsKept) {
    const std::string text = "program p; var x : integer; begin x := 1; end.";
    auto s = open(text);
    RunRecording history(s->ws, s->boxes, {.followsTree = true});
    for (int i = 0; i < 6; ++i) press(s->ws, Button::Compile);
    for (int round = 0; round < 3; ++round) {
        for (int i = 0; i < 4; ++i) history.back();
        for (int i = 0; i < 4; ++i) history.forward();
    }
    for (int i = 0; i < 4; ++i) history.back();
    press(s->ws, Button::Scan);
    auto twin = open(text);
    RunRecording twinHistory(twin->ws, twin->boxes, {.followsTree = true});
    apply(*twin, nullptr, "cc");
    press(twin->ws, Button::Scan);
    EXPECT_EQ(history.history().records().size(), 3u);
    EXPECT_EQ(history.history().recordBytes(), twinHistory.history().recordBytes());
    history.restart({});
    EXPECT_EQ(history.history().recordBytes(), 0u);
    EXPECT_EQ(history.history().dropped().count, 0u);
}
