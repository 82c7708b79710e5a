// A run kept as its changes: the changes between two states rebuild the second from the first,
// a recorded run prints as quillonc trace --each prints it, and the web page carries any bytes
// without breaking out of its script.

#include <gtest/gtest.h>

#include <sstream>

#include "fakes.h"
#include "press.h"
#include "run_page.h"
#include "run_recorder.h"
#include "source_file.h"
#include "test_files.h"

namespace {

DumpState oneSection(std::vector<std::string> lines, int selected = -1) {
    return {{{"Quads", selected, std::move(lines)}}, "text"};
}

}  // namespace

TEST(RunRecord, ChangesRebuildTheNextState) {
    struct Case { const char* name; DumpState before, after; std::size_t splices; };
    const Case cases[] = {
        {"same", oneSection({"a", "b"}), oneSection({"a", "b"}), 0},
        {"push", oneSection({"a", "b"}), oneSection({"a", "b", "c"}), 1},
        {"pop and push", oneSection({"a", "b", "c"}), oneSection({"a", "b", "x", "y"}), 1},
        {"in the middle", oneSection({"a", "b", "c", "d"}), oneSection({"a", "x", "d"}), 1},
        {"a repeated line", oneSection({"a", "a", "a"}), oneSection({"a", "a"}), 1},
        {"emptied", oneSection({"a", "b"}), oneSection({}), 1},
        {"from empty", oneSection({}), oneSection({"a"}), 1},
        {"selection only", oneSection({"a", "b"}, 0), oneSection({"a", "b"}, 1), 0},
        {"an edit", oneSection({"a"}), {{{"Quads", -1, {"a"}}}, "edited"}, 0},
    };
    for (const Case& c : cases) {
        PressRecord press = changesBetween(c.before, c.after);
        EXPECT_EQ(press.splices.size(), c.splices) << c.name;
        DumpState state = c.before;
        applyPress(state, press);
        EXPECT_EQ(state, c.after) << c.name;
    }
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
            recorder.afterPress(session.ws, std::string(buttonName(button).caption), session.boxes.shown);
        } while (!runEnded(session.ws, button));
        std::ostringstream out;
        writeRunText(out, recorder.run());
        std::string expected = readFile(goldenPath(std::string(golden) + ".trace"));
        std::string text = out.str();
        text.erase(0, text.find(expected.substr(0, expected.find('\n') + 1)));
        EXPECT_EQ(text, expected) << golden;
    }
}

TEST(RunPage, CarriesAnyBytesInsideItsScript) {
    Session session;
    RunRecorder recorder(session.ws, "</script> & \"q\"");
    pushText(session.ws.stringMemory, "'</script><!-- \x01\t\x7f\xe9\xff\\'");
    recorder.afterPress(session.ws, "Compile",
                        {{"</script>", "Quillon", BoxIcon::Exclamation, BoxButtons::Ok}});
    std::ostringstream out;
    writeRunPage(out, recorder.run());
    std::string page = out.str();

    std::size_t closings = 0;
    for (std::size_t at = page.find("</script"); at != std::string::npos; at = page.find("</script", at + 1))
        ++closings;
    EXPECT_EQ(closings, 2u);  // the data's and the program's own script elements
    EXPECT_EQ(page.find("<!--"), std::string::npos);
    EXPECT_EQ(page.find('@'), std::string::npos);  // every part of the template filled in
    EXPECT_NE(page.find("\\u003c/script\\u003e\\u003c!-- \\u0001\\u0009\\u007f\xc3\xa9\xc3\xbf\\\\"),
              std::string::npos);
    EXPECT_NE(page.find("<title>Quillon - &lt;/script&gt; &amp; &quot;q&quot;</title>"),
              std::string::npos);
    for (char c : page)
        EXPECT_FALSE(static_cast<unsigned char>(c) < 0x20 && c != '\n') << int(c);
}
