// Quads in words, with the Symbol Table's names: the worked example's sixteen quads, and the
// names of cells a quad does not show there (an array's later cells, a literal above 32767).

#include <gtest/gtest.h>

#include "fakes.h"
#include "press.h"
#include "quad_words.h"
#include "test_files.h"

namespace {

std::unique_ptr<Session> compiled(const std::string& text) {
    auto s = std::make_unique<Session>(text);
    EXPECT_EQ(compileAll(s->ws), Outcome::Succeeded) << text;
    return s;
}

}  // namespace

TEST(QuadWords, TheWorkedExample) {
    auto s = compiled(readFile(std::string(QUILLON_SOURCE_DIR) + "/examples/demo.qls"));
    MemoryNames names(s->ws);
    const char* const expected[] = {
        "quad 0: i := 0",        "quad 1: s := 0",     "quad 2: if i >= max goto 11",
        "quad 3: readln a[i]",   "quad 4: t7 := a[i]", "quad 5: t9 := t7 * 2",
        "quad 6: t10 := s + t9", "quad 7: s := t10",   "quad 8: t12 := i + 1",
        "quad 9: i := t12",      "quad 10: goto 2",    "quad 11: if s <= 10 goto 14",
        "quad 12: write 'big'",  "quad 13: goto 15",   "quad 14: writeln s",
        "quad 15: end",
    };
    ASSERT_EQ(s->ws.quads.lineCount(), static_cast<int>(std::size(expected)));
    for (int q = 0; q < s->ws.quads.lineCount(); ++q)
        EXPECT_EQ(quadInWords(*s->ws.quads.lineAt(q), names), expected[q]);
}

TEST(QuadWords, CellsAndQuadsBeyondTheExample) {
    auto s = compiled(
        "program p; var a : array [ 3 ] of integer; x : integer;\n"
        "begin x := 40000; readln ( a [ 2 ] ); write ( a ); writeln; x := a [ x ] - 007; end.");
    MemoryNames names(s->ws);
    struct Case {
        int address;
        const char* name;
    };
    // clang-format off
    const Case cells[] = {
        {0, "a"},  {1, "a[1]"},  {2, "a[2]"},  {3, "x"},
        {4, "-25536"},  // the literal 40000, by the value its cell holds
        {5, "2"},  {6, "t6"},  {7, "7"},  {8, "t8"},
    };
    // clang-format on
    for (const Case& c : cells) EXPECT_EQ(names.cell(c.address), c.name) << c.address;

    const char* const quads[] = {
        "quad 0: x := -25536", "quad 1: readln a[2]",  "quad 2: write a", "quad 3: writeln",
        "quad 4: t6 := a[x]",  "quad 5: t8 := t6 - 7", "quad 6: x := t8", "quad 7: end",
    };
    ASSERT_EQ(s->ws.quads.lineCount(), static_cast<int>(std::size(quads)));
    for (int q = 0; q < s->ws.quads.lineCount(); ++q)
        EXPECT_EQ(quadInWords(*s->ws.quads.lineAt(q), names), quads[q]);

    // A jump not yet backpatched, and a line of no known operator, as it stands.
    EXPECT_EQ(quadInWords("9: < 3 5 -1", names), "quad 9: if x < 2 goto ?");
    EXPECT_EQ(quadInWords("9: goto 0 0 -1", names), "quad 9: goto ?");
    EXPECT_EQ(quadInWords("9: nop 1 2 3", names), "quad 9: nop 1 2 3");
}
