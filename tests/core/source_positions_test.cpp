// Editor positions (a line break is one) against core positions (a line break is CR LF, two).

#include <gtest/gtest.h>

#include "source_positions.h"

namespace {

struct Case {
    const char* text;       // as the editor holds it, '\n' for a break
    std::vector<int> core;  // core position of each editor position, end included
};

std::vector<int> breaksOf(const char* text) {
    std::vector<int> breaks;
    for (int i = 0; text[i]; ++i)
        if (text[i] == '\n') breaks.push_back(i);
    return breaks;
}

}  // namespace

TEST(SourcePositions, EachBreakBeforeAPositionCountsTwice) {
    // clang-format off
    const Case cases[] = {
        {"", {0}},
        {"abc", {0, 1, 2, 3}},
        {"ab\nc", {0, 1, 2, 4, 5}},
        {"\n", {0, 2}},
        {"a\n\nb", {0, 1, 3, 5, 6}},
        {"x\n", {0, 1, 3}},
    };
    // clang-format on
    for (const Case& c : cases) {
        SourcePositions positions(breaksOf(c.text));
        for (std::size_t editor = 0; editor < c.core.size(); ++editor) {
            int core = c.core[editor];
            EXPECT_EQ(positions.toCore(static_cast<int>(editor)), core) << c.text << " @" << editor;
            EXPECT_EQ(positions.toEditor(core), static_cast<int>(editor)) << c.text << " #" << core;
        }
    }
}

TEST(SourcePositions, LineFeedStandsAfterItsBreak) {
    // ab CR LF c: the LF at core position 3 gives the position after the break, that of c.
    EXPECT_EQ(SourcePositions(breaksOf("ab\nc")).toEditor(3), 3);
    // Two empty lines: the LFs at 1 and 3 give the positions after the breaks at 0 and 1.
    SourcePositions empties(breaksOf("\n\n"));
    EXPECT_EQ(empties.toEditor(1), 1);
    EXPECT_EQ(empties.toEditor(3), 2);
}
