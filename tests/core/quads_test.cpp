// The Quads lines: their numbering, the in-place backpatch and the quad file's section.

#include <gtest/gtest.h>

#include "fakes.h"
#include "quads.h"

namespace {

using Lines = std::vector<std::string>;

// The tests build a Quads pane line by line, through emitQuad or from ready-made text, then read
// back its lines, selection and next number. The stored text is the only record of a quad, so
// numbering, patching and export are all checked against exact strings. Every test uses fresh
// panes.
void fill(Pane& pane, const Lines& lines) {
    for (const std::string& line : lines) pane.appendLine(line);
}

}  // namespace

TEST(EmitQuad, NumbersLinesFromZeroAndSelectsTheNewOne) {
    Pane quads("Quads");
    EXPECT_EQ(emitQuad(":=", 6, 0, 2, quads), 0);
    // Six quads take numbers 1 to 6, so the goto below gets 7.
    for (int i = 1; i < 7; ++i) emitQuad("+", 1, 2, 3, quads);
    EXPECT_EQ(emitQuad("goto", 0, 0, -1, quads), 7);
    EXPECT_EQ(*quads.lineAt(0), "0: := 6 0 2");
    EXPECT_EQ(*quads.lineAt(7), "7: goto 0 0 -1");
    EXPECT_EQ(quads.selectedIndex(), 7);
    EXPECT_EQ(nextQuadNumber(quads), 8);
}

TEST(BackpatchQuad, ReplacesTheThirdFieldInPlace) {
    struct Case {
        std::string line;
        int target;
        std::string patched;
    };
    const Case cases[] = {
        {"3: goto 0 0 -1", 17, "3: goto 0 0 17"},
        {"3: <> 4 6 -1", 12, "3: <> 4 6 12"},
        {"3: >= 2 0 -1", 100, "3: >= 2 0 100"},   // the line grows
        {"3: goto 0 0 100", 5, "3: goto 0 0 5"},  // and shrinks; the newest target wins
    };
    for (const Case& c : cases) {
        Pane quads("Quads");
        fill(quads, {"0: end 0 0 0", "1: end 0 0 0", "2: end 0 0 0", c.line, "4: + 1 2 3"});
        // Selecting another line first makes it visible that backpatching moves the selection to
        // the patched quad.
        quads.selectLine(4);
        backpatchQuad(3, static_cast<std::int16_t>(c.target), quads);
        EXPECT_EQ(linesOf(quads),
                  (Lines{"0: end 0 0 0", "1: end 0 0 0", "2: end 0 0 0", c.patched, "4: + 1 2 3"}));
        EXPECT_EQ(quads.selectedIndex(), 3);
        EXPECT_EQ(nextQuadNumber(quads), 5);
    }
}

TEST(WriteQuadsSection, DropsTheNumberAndKeepsTheBlank) {
    Pane quads("Quads");
    std::string file;
    writeQuadsSection(file, quads);
    EXPECT_EQ(file, "Quads:\r\n");

    for (int i = 0; i < 12; ++i) emitQuad("goto", 0, 0, 2, quads);
    // This is quad 12, stored as 12: := 4 0 -1. Dropping the number must handle two digits and
    // leave the operator's own colon in place.
    emitQuad(":=", 4, 0, -1, quads);
    file.clear();
    writeQuadsSection(file, quads);
    EXPECT_TRUE(file.starts_with("Quads:\r\n goto 0 0 2\r\n goto 0 0 2\r\n"));
    EXPECT_TRUE(file.ends_with("\r\n goto 0 0 2\r\n := 4 0 -1\r\n"));
}
