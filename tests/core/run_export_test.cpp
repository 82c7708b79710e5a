// A run kept as its changes: the changes of a press rebuild the state after it from the state
// before, a recorded run prints as quillonc trace --each --explain prints it, and the web page
// carries any bytes without breaking out of its script.

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <sstream>

#include "fakes.h"
#include "parse_tree.h"
#include "press.h"
#include "press_explanation.h"
#include "run_page.h"
#include "run_recording.h"
#include "run_text.h"
#include "source_file.h"
#include "test_files.h"

namespace {

void setLines(Pane& pane, const std::vector<std::string>& lines, int selected) {
    pane.clearLines();
    for (const std::string& line : lines) pane.appendLine(line);
    pane.selectLine(selected);
}

// A press made by hand, as press() tells the recording of one: `change` is what it does.
template <class Change>
void pressByHand(Workspace& ws, Button button, Change change) {
    ws.pressObserver->pressStarting(button);
    change();
    ws.pressObserver->pressEnded(button, Outcome::Continued);
}

RecordingOptions replayOptions() {
    return {.followsTree = true, .keepsRun = true, .numberedAsSteps = true};
}

std::string runText(const RecordedRun& run) {
    std::ostringstream out;
    writeRunText(out, run);
    return out.str();
}

}  // namespace

// What a press changed, applied to the state before it, gives the state after it; Back gives
// the state before back.
TEST(RunRecording, ChangesRebuildTheNextState) {
    using Lines = std::vector<std::string>;
    struct Case {
        const char* name;
        Lines before, after;
        int selected;
        std::size_t splices;
    };
    const Case cases[] = {
        {"same", {"a", "b"}, {"a", "b"}, -1, 0},
        {"push", {"a", "b"}, {"a", "b", "c"}, -1, 1},
        {"pop and push", {"a", "b", "c"}, {"a", "b", "x", "y"}, -1, 1},
        {"in the middle", {"a", "b", "c", "d"}, {"a", "x", "d"}, -1, 1},
        {"a repeated line", {"a", "a", "a"}, {"a", "a"}, -1, 1},
        {"emptied", {"a", "b"}, {}, -1, 1},
        {"from empty", {}, {"a"}, -1, 1},
        {"selection only", {"a", "b"}, {"a", "b"}, 1, 0},
    };
    for (const Case& c : cases) {
        Session session;
        setLines(session.ws.quads, c.before, -1);
        RunRecording recording(session.ws, session.boxes, {.keepsRun = true}, c.name);
        DumpState before = dumpStateOf(session.ws);
        pressByHand(session.ws, Button::Compile,
                    [&] { setLines(session.ws.quads, c.after, c.selected); });
        RecordedRun run = recording.run();
        const RecordedPress& press = run.presses.front();
        EXPECT_EQ(press.splices.size(), c.splices) << c.name;
        RunStates states(run);
        states.apply(press);
        EXPECT_EQ(states.state(), dumpStateOf(session.ws)) << c.name;
        ASSERT_TRUE(recording.back());
        EXPECT_EQ(dumpStateOf(session.ws), before) << c.name;
        EXPECT_TRUE(recording.run().presses.empty()) << c.name;
    }
}

// Recorded press by press in this process, the run prints as the stored traces of quillonc
// (those of compile runs keep the last press alone), also when the history kept so few
// presses that the run took over the oldest ones.
TEST(RunRecording, PrintsTheTraceOfEveryPress) {
    const std::pair<const char*, Button> cases[] = {
        {"scan_ab", Button::Scan},
        {"parse_minimal", Button::Parse},
        {"compile_assign", Button::Compile},
        {"compile_unknown", Button::Compile},
    };
    for (auto [golden, button] : cases) {
        for (std::size_t budget : {std::numeric_limits<std::size_t>::max(), std::size_t{1}}) {
            Session session(readSourceFile(goldenPath(std::string(golden) + ".qls")).text);
            RunRecording recording(session.ws, session.boxes, {.keepsRun = true, .budget = budget},
                                   golden);
            do press(session.ws, button);
            while (!runEnded(session.ws, button));
            std::string expected = readFile(goldenPath(std::string(golden) + ".trace"));
            RecordedRun run = recording.run();
            // After each header the press's explanation, as --explain prints it.
            std::string text;
            std::size_t explained = 0;
            std::istringstream lines(runText(run));
            for (std::string line; std::getline(lines, line);) {
                bool explanation = line.starts_with("## ");
                if (explanation)
                    EXPECT_EQ(line, explanationLine(run.presses[explained++].explanation));
                else
                    text += line + '\n';
            }
            EXPECT_EQ(explained, run.presses.size()) << golden;
            text.erase(0, text.find(expected.substr(0, expected.find('\n') + 1)));
            EXPECT_EQ(text, expected) << golden << " budget " << budget;
        }
    }
}

// The tree's lines that each press changed, applied to the lines before, give the lines
// after, and the mark is the line of the press's node: through a failing run, the run the
// next press starts over it, Back and Forward across that start, and a Parse run to its end.
TEST(RunRecording, ChangesOfTheTreeRebuildItsLines) {
    Session session(readSourceFile(goldenPath("compile_unknown.qls")).text);
    RunRecording recording(session.ws, session.boxes, {.followsTree = true, .keepsRun = true});
    const ParseTree& tree = recording.tree();
    std::size_t largest = 0;
    auto step = [&](char key, int n) {
        if (key == 'b')
            recording.back();
        else if (key == 'f')
            recording.forward();
        else
            press(session.ws, key == 'c' ? Button::Compile : Button::Parse);
        RecordedRun run = recording.run();
        RunStates states(run);
        for (const RecordedPress& press : run.presses) states.apply(press);
        ASSERT_EQ(states.treeLines(), treeLines(tree)) << "step " << n << ' ' << key;
        largest = std::max(largest, states.treeLines().size());
        int mark = -1, line = 0;
        preorder(tree, [&](int index) {
            if (index == tree.progress().lastNode) mark = line;
            ++line;
        });
        if (!run.presses.empty()) {
            ASSERT_EQ(run.presses.back().treeMark, mark) << "step " << n << ' ' << key;
        }
    };
    // Back after every third press, then Compile to the failure, one Compile more for a new
    // run, Back and Forward over it, then Parse from the start to its end.
    std::string keys;
    for (int i = 0; i < 20; ++i) keys += "ccb";
    keys += std::string(300, 'c') + "bbfbc" + "p" + std::string(300, 'p');
    for (std::size_t n = 0; n < keys.size(); ++n) step(keys[n], static_cast<int>(n + 1));
    EXPECT_GT(largest, 20u);
}

// A replay's Back that undid a press keeps none of its lines, however many it brings back: the
// reader takes the press back. Through a run's end, a new run over it and Back across that
// start, Backs past the start of the replay, and presses after them; the tree too comes back
// as it was before the press, as the page takes it back.
TEST(RunRecording, BackTakesThePressBackWithoutItsLines) {
    const std::string text = readSourceFile(goldenPath("compile_assign.qls")).text;
    std::string keys;  // a whole compilation
    {
        Session whole(text);
        do {
            press(whole.ws, Button::Compile);
            keys += 'c';
        } while (!runEnded(whole.ws, Button::Compile));
    }
    keys += "cbcbbcc" + std::string(keys.size() + 2, 'b') + "cc";
    Session session(text);
    RunRecording recording(session.ws, session.boxes, replayOptions(), "back");
    std::vector<DumpState> after;  // per step
    std::vector<std::vector<TreeLine>> treeAfter;
    std::size_t undone = 0;
    for (char key : keys) {
        if (key == 'b')
            undone += recording.back();
        else
            press(session.ws, Button::Compile);
        after.push_back(dumpStateOf(session.ws));
        treeAfter.push_back(treeLines(recording.tree()));
    }
    RecordedRun run = recording.run();
    ASSERT_EQ(run.presses.size(), keys.size());
    RunStates states(run);
    for (std::size_t n = 0; n < keys.size(); ++n) {
        states.apply(run.presses[n]);
        ASSERT_EQ(states.state(), after[n]) << "step " << n + 1;
        ASSERT_EQ(states.treeLines(), treeAfter[n]) << "step " << n + 1;
    }
    std::size_t takenBack = 0;
    for (const RecordedPress& press : run.presses) {
        if (!press.takesBack) continue;
        ++takenBack;
        EXPECT_TRUE(press.splices.empty() && press.treeLines.inserted.empty());
    }
    EXPECT_EQ(takenBack, undone);
    EXPECT_LT(undone,
              static_cast<std::size_t>(std::ranges::count(keys, 'b')));  // one past the start
}

// The run stops at its budget: the press that would pass it and the ones after are left
// out, and the text says so.
TEST(RunRecording, StopsAtItsBudget) {
    Session session;
    RunRecording recording(session.ws, session.boxes, replayOptions(), "budget");
    const std::string line(Pane::MaxLineLength, 'x');
    for (int n = 0; n < 12; ++n) {
        // A tenth of the budget a press.
        pressByHand(session.ws, Button::Compile, [&] {
            for (std::size_t i = 0; i < RecordBudget / 10 / (sizeof(std::string) + line.size());
                 ++i)
                session.ws.quads.appendLine(line);
        });
    }
    RecordedRun run = recording.run();
    EXPECT_TRUE(run.full);
    EXPECT_EQ(run.presses.size(), 9u);
    EXPECT_TRUE(runText(run).ends_with("\n== record full after 9\n"));
}

TEST(RunPage, CarriesAnyBytesInsideItsScript) {
    Session session;
    RunRecording recording(session.ws, session.boxes, {.keepsRun = true}, "</script> & \"q\"");
    pressByHand(session.ws, Button::Compile, [&] {
        pushText(session.ws.stringMemory, "'</script><!-- \x01\t\x7f\xe9\xff\\'");
        session.boxes.showBox("</script>", "Quillon", BoxIcon::Exclamation, BoxButtons::Ok);
    });
    std::ostringstream out;
    writeRunPage(out, recording.run());
    std::string page = out.str();

    std::size_t closings = 0;
    for (std::size_t at = page.find("</script"); at != std::string::npos;
         at = page.find("</script", at + 1))
        ++closings;
    EXPECT_EQ(closings, 2u);  // the data's and the program's own script elements
    EXPECT_EQ(page.find("<!--"), std::string::npos);
    EXPECT_EQ(page.find('@'), std::string::npos);  // every part of the template filled in
    EXPECT_NE(
        page.find("\\u003c/script\\u003e\\u003c!-- \\u0001\\u0009\\u007f\xc3\xa9\xc3\xbf\\\\"),
        std::string::npos);
    EXPECT_NE(page.find("<title>Quillon - &lt;/script&gt; &amp; &quot;q&quot;</title>"),
              std::string::npos);
    for (char c : page) EXPECT_FALSE(static_cast<unsigned char>(c) < 0x20 && c != '\n') << int(c);
}
