// Reading a quad file: the sections into cells, literals and quads, and every way a file can
// be wrong named by its line.

#include <gtest/gtest.h>

#include "quad_program.h"

namespace {

// The eight-line program "small" as the compiler writes it.
constexpr const char* SmallQad =
    "Integers:\r\n 0\r\n 2\r\n 0\r\nStrings:\r\n 'double:'\r\nQuads:\r\n readln 1 0 0\r\n"
    " * 0 1 2\r\n := 2 0 0\r\n write 3 0 0\r\n writeln 1 0 0\r\n end 0 0 0\r\n";

// Takes its text by value, so the caller's string stays as it was and the copy alone loses its
// carriage returns, wherever they stand in a line.
std::string withoutCarriageReturns(std::string text) {
    std::erase(text, '\r');
    return text;
}

}  // namespace

// Both forms of the text must give the same program: a carriage return before the line end may not
// stay in a cell, a string or the last field of a quad.
TEST(QuadProgram, ReadsTheSectionsWithEitherLineEnd) {
    for (const std::string& text : {std::string(SmallQad), withoutCarriageReturns(SmallQad)}) {
        auto parsed = parseQuadProgram(text);
        ASSERT_TRUE(std::holds_alternative<QuadProgram>(parsed));
        const QuadProgram& program = std::get<QuadProgram>(parsed);
        EXPECT_EQ(program.integers, (std::vector<std::int16_t>{0, 2, 0}));
        // A string keeps its quotes and loses only the one blank that begins its line.
        EXPECT_EQ(program.strings, (std::vector<std::string>{"'double:'"}));
        std::vector<std::string> quads;
        // The quads are compared as text, so a mismatch prints readable lines instead of raw
        // fields.
        for (const Quad& quad : program.quads) quads.push_back(quadText(quad));
        EXPECT_EQ(quads, (std::vector<std::string>{"readln 1 0 0", "* 0 1 2", ":= 2 0 0",
                                                   "write 3 0 0", "writeln 1 0 0", "end 0 0 0"}));
    }
}

// The numbers -32768 and 32767 are the inclusive ends of the range. Extra blanks between or after
// fields count for nothing, and empty lines may follow the last quad, as long as no quad comes
// after them.
TEST(QuadProgram, AcceptsWhatAnEditorLeaves) {
    struct Case {
        const char* text;
        std::size_t quads;
    };
    // clang-format off
    const Case cases[] = {
        {"Integers:\nStrings:\nQuads:", 0},                         // no last line end
        {"Integers:\nStrings:\nQuads:\n end 0 0 0", 1},
        {"Integers:\n -32768\n 32767 \nStrings:\nQuads:\n goto  0 0  0\n\n\r\n", 1},
        {"Integers:\nStrings:\n '\n 'cut at the lexeme's end\nQuads:\n", 0},
    };
    // clang-format on
    for (const Case& c : cases) {
        auto parsed = parseQuadProgram(c.text);
        ASSERT_TRUE(std::holds_alternative<QuadProgram>(parsed)) << c.text;
        EXPECT_EQ(std::get<QuadProgram>(parsed).quads.size(), c.quads) << c.text;
    }
}

TEST(QuadProgram, NamesTheWrongLine) {
    struct Case {
        const char* text;
        // Counted from 1. When the file ends too early it is the line after the last one:
        // "Integers:\n 1\n" has two lines, so the missing header is reported at 3.
        int line;
        const char* reason;
    };
    const Case cases[] = {
        {"", 1, "the file ends where the line \"Integers:\" belongs"},
        {"Integers:\n 1\n", 3, "the file ends where the line \"Strings:\" belongs"},
        {"Integers:\r\n 1\r\nStrings:\r\n", 4, "the file ends where the line \"Quads:\" belongs"},
        {"integers:\n", 1, "expected the line \"Integers:\", found 'integers:'"},
        {"Integers:\n1\nStrings:\nQuads:\n", 2, "expected the line \"Strings:\", found '1'"},
        {"Integers:\n 1\n\n 2\nStrings:\nQuads:\n", 3, "expected the line \"Strings:\", found ''"},
        {"Integers:\n x1\nStrings:\nQuads:\n", 2, "'x1' is not a number"},
        {"Integers:\n +1\nStrings:\nQuads:\n", 2, "'+1' is not a number"},
        {"Integers:\n \nStrings:\nQuads:\n", 2, "'' is not a number"},
        {"Integers:\n 32768\nStrings:\nQuads:\n", 2, "32768 is outside -32768 to 32767"},
        {"Integers:\n -99999999999\nStrings:\nQuads:\n", 2,
         "-99999999999 is outside -32768 to 32767"},
        {"Integers:\nStrings:\nQuads:\n mov 1 2 3\n", 4, "unknown operator 'mov'"},
        {"Integers:\nStrings:\nQuads:\n end 0 0\n", 4,
         "a quad is an operator and three numbers, this line has 3 fields"},
        {"Integers:\nStrings:\nQuads:\n  \n", 4,
         "a quad is an operator and three numbers, this line has 0 fields"},
        {"Integers:\nStrings:\nQuads:\n goto 0 0 1.5\n", 4, "'1.5' is not a number"},
        {"Integers:\nStrings:\nQuads:\n goto 0 0 -40000\n", 4, "-40000 is outside -32768 to 32767"},
        {"Integers:\nStrings:\nQuads:\n end 0 0 0\nend 0 0 0\n", 5,
         "a quad line must begin with one blank"},
        {"Integers:\nStrings:\nQuads:\n goto 0 0 0\n\n end 0 0 0\n", 5,
         "an empty line among the quads"},
        {"Integers:\nStrings:\nQuads:\nIntegers:\n", 4, "a quad line must begin with one blank"},
    };
    for (const Case& c : cases) {
        auto parsed = parseQuadProgram(c.text);
        // An ASSERT, because std::get on the other alternative would throw and end the whole test
        // before the later cases.
        ASSERT_TRUE(std::holds_alternative<QuadFileError>(parsed)) << c.text;
        const QuadFileError& error = std::get<QuadFileError>(parsed);
        EXPECT_EQ(error.line, c.line) << c.text;
        EXPECT_EQ(error.reason, c.reason) << c.text;
    }
}
