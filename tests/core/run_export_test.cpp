// A run kept as its changes: the changes of a press rebuild the state after it from the state
// before, a recorded run prints as quillonc trace --each prints it, and the web page carries
// any bytes without breaking out of its script.

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "fakes.h"
#include "history.h"
#include "history_tree.h"
#include "parse_tree.h"
#include "press.h"
#include "run_page.h"
#include "run_recorder.h"
#include "source_file.h"
#include "test_files.h"

namespace {

void setLines(Pane& pane, const std::vector<std::string>& lines, int selected) {
    pane.clearLines();
    for (const std::string& line : lines) pane.appendLine(line);
    pane.selectLine(selected);
}

}  // namespace

// What a press changed, applied to the state before it, gives the state after it.
TEST(RunRecorder, ChangesRebuildTheNextState) {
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
        RunRecorder recorder(session.ws, c.name);
        setLines(session.ws.quads, c.after, c.selected);
        recorder.afterPress(session.ws, "Compile", {});
        const RecordedPress& press = recorder.run().presses.front();
        EXPECT_EQ(press.splices.size(), c.splices) << c.name;
        EXPECT_FALSE(press.sourceText) << c.name;
        DumpState state = recorder.run().start;
        applyPress(state, press);
        EXPECT_EQ(state, dumpStateOf(session.ws)) << c.name;
    }
}

TEST(RunRecorder, KeepsAnEditOfTheText) {
    Session session("begin");
    RunRecorder recorder(session.ws, "edit");
    session.source.edit("end");
    recorder.afterPress(session.ws, "Scan", {});
    EXPECT_EQ(recorder.run().presses.front().sourceText, std::optional<std::string>("end"));
    EXPECT_EQ(recorder.last(), dumpStateOf(session.ws));  // the Source line's modified=1 too
}

// Recorded press by press in this process, the run prints as the stored traces of quillonc
// (those of compile runs keep the last press alone).
TEST(RunRecorder, PrintsTheTraceOfEveryPress) {
    const std::pair<const char*, Button> cases[] = {
        {"scan_ab", Button::Scan},
        {"parse_minimal", Button::Parse},
        {"compile_assign", Button::Compile},
        {"compile_unknown", Button::Compile},
    };
    for (auto [golden, button] : cases) {
        Session session(readSourceFile(goldenPath(std::string(golden) + ".qls")).text);
        RunRecorder recorder(session.ws, golden);
        do {
            session.boxes.shown.clear();
            press(session.ws, button);
            recorder.afterPress(session.ws, std::string(buttonName(button).caption),
                                session.boxes.shown);
        } while (!runEnded(session.ws, button));
        std::ostringstream out;
        writeRunText(out, recorder.run());
        std::string expected = readFile(goldenPath(std::string(golden) + ".trace"));
        std::string text = out.str();
        text.erase(0, text.find(expected.substr(0, expected.find('\n') + 1)));
        EXPECT_EQ(text, expected) << golden;
    }
}

// The tree's lines that each press and each Back changed, applied to the lines before, give
// the lines after, and the mark is the line of the press's node: through a failing run, the run
// the next press starts over it, Back across that start, and a Parse run to its end.
TEST(RunRecorder, ChangesOfTheTreeRebuildItsLines) {
    Session session(readSourceFile(goldenPath("compile_unknown.qls")).text);
    History history(session.ws);
    HistoryTree tree(history, session.ws);
    RunRecorder recorder(session.ws, "tree", true, &tree.tree());
    std::vector<TreeLine> lines = recorder.run().startTree;
    std::size_t largest = 0;
    auto step = [&](char key, int n) {
        TreeLinesSplice change;
        if (key == 'b') {
            change = tree.linesBackWouldChange();
            history.back();
        } else {
            Button button = key == 'c' ? Button::Compile : Button::Parse;
            change = tree.tree().linesMade(tree.afterPress(button, press(session.ws, button)));
        }
        recorder.afterPress(session.ws, key == 'b' ? "Back" : "Compile", {}, change);
        auto at = lines.begin() + change.at;
        at = lines.erase(at, at + change.removed);
        lines.insert(at, change.inserted.begin(), change.inserted.end());
        ASSERT_EQ(lines, treeLines(tree.tree())) << "step " << n << ' ' << key;
        largest = std::max(largest, lines.size());
        int mark = -1, line = 0;
        preorder(tree.tree(), [&](int index) {
            if (index == tree.tree().progress().lastNode) mark = line;
            ++line;
        });
        ASSERT_EQ(recorder.run().presses.back().treeMark, mark) << "step " << n << ' ' << key;
    };
    // Back after every third press, then Compile to the failure, one Compile more for a new
    // run, Back over it, then Parse from the start to its end.
    std::string keys;
    for (int i = 0; i < 20; ++i) keys += "ccb";
    keys += std::string(300, 'c') + "bbc" + "p" + std::string(300, 'p');
    for (std::size_t n = 0; n < keys.size(); ++n) step(keys[n], static_cast<int>(n + 1));
    EXPECT_GT(largest, 20u);
}

// A replay's Back that undid a press keeps none of its lines, however many it brings back: the
// reader takes the press back. Through a run's end, a new run over it and Back across that
// start, Backs past the start of the replay, and presses after them; the tree too comes back
// as it was before the press, as the page takes it back.
TEST(RunRecorder, BackTakesThePressBackWithoutItsLines) {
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
    History history(session.ws);
    HistoryTree tree(history, session.ws);
    RunRecorder recorder(session.ws, "back", true, &tree.tree());
    std::vector<DumpState> after;  // per step
    std::size_t undone = 0;
    std::vector<std::vector<TreeLine>> treesBefore;  // per press in effect
    for (std::size_t n = 0; n < keys.size(); ++n) {
        if (keys[n] == 'b') {
            bool undid = history.back();
            undone += undid;
            recorder.afterPress(session.ws, "Back", {});
            ASSERT_EQ(recorder.run().presses.back().takesBack, undid) << "step " << n + 1;
            if (undid) {
                ASSERT_EQ(treeLines(tree.tree()), treesBefore.back()) << "step " << n + 1;
                treesBefore.pop_back();
            }
        } else {
            treesBefore.push_back(treeLines(tree.tree()));
            TreeUndo change =
                tree.afterPress(Button::Compile, press(session.ws, Button::Compile));
            recorder.afterPress(session.ws, "Compile", {}, tree.tree().linesMade(change));
        }
        after.push_back(dumpStateOf(session.ws));
    }
    RunStates states(recorder.run());
    for (std::size_t n = 0; n < keys.size(); ++n) {
        states.apply(recorder.run().presses[n]);
        ASSERT_EQ(states.state(), after[n]) << "step " << n + 1;
    }
    std::size_t takenBack = 0;
    for (const RecordedPress& press : recorder.run().presses) {
        if (!press.takesBack) continue;
        ++takenBack;
        EXPECT_TRUE(press.splices.empty() && press.treeLines.inserted.empty());
    }
    EXPECT_EQ(takenBack, undone);
    EXPECT_LT(undone,
              static_cast<std::size_t>(std::ranges::count(keys, 'b')));  // one past the start
}

// The record stops at its budget: the press that would pass it and the ones after are left
// out, and the text says so.
TEST(RunRecorder, StopsAtItsBudget) {
    Session session;
    RunRecorder recorder(session.ws, "budget");
    const std::string line(Pane::MaxLineLength, 'x');
    for (int n = 0; n < 12; ++n) {
        // A tenth of the budget a press.
        for (std::size_t i = 0; i < RecordBudget / 10 / (sizeof(std::string) + line.size()); ++i)
            session.ws.quads.appendLine(line);
        recorder.afterPress(session.ws, "Compile", {});
    }
    EXPECT_TRUE(recorder.run().full);
    EXPECT_EQ(recorder.run().presses.size(), 9u);
    EXPECT_LE(recorder.bytes(), RecordBudget);
    std::ostringstream out;
    writeRunText(out, recorder.run());
    EXPECT_TRUE(out.str().ends_with("\n== record full after 9\n"));
}

TEST(RunPage, CarriesAnyBytesInsideItsScript) {
    Session session;
    RunRecorder recorder(session.ws, "</script> & \"q\"");
    pushText(session.ws.stringMemory, "'</script><!-- \x01\t\x7f\xe9\xff\\'");
    recorder.afterPress(session.ws, "Compile",
                        {{"</script>", "Quillon", BoxIcon::Exclamation, BoxButtons::Ok, ""}});
    std::ostringstream out;
    writeRunPage(out, recorder.run());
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
