// What a wrong program is told, and what a doubtful one is warned of: the box's text, its
// informative text and the token marked, as every front end gets them from the core.

#include <gtest/gtest.h>

#include "fakes.h"
#include "press.h"
#include "token_hint.h"

namespace {

// Presses the button until its run ends; the box it ended with.
ShownBox runToTheEnd(Session& s, Button button) {
    // The mode is tested after the press, so at least one press is made even when the session
    // starts out Idle. The cap keeps a run that never ends from hanging the tests.
    for (int presses = 0; presses < 100000; ++presses) {
        press(s.ws, button);
        if (s.ws.stepMode == StepMode::Idle) break;
    }
    EXPECT_EQ(s.boxes.shown.size(), 1u);
    // EXPECT_EQ above does not stop the function, so the list may be empty here, and back() on an
    // empty vector is undefined. An empty box lets the caller's comparisons fail in the ordinary
    // way.
    return s.boxes.shown.empty() ? ShownBox{} : s.boxes.shown.back();
}

// The range is half open and counts characters from the start of the text, so start 10 and end 15
// give five characters, and equal ends give "". The cases of a missing semicolon rely on the
// latter.
std::string textOf(const Session& s, SourceRange range) {
    return s.source.text().substr(static_cast<std::size_t>(range.start),
                                  static_cast<std::size_t>(range.end - range.start));
}

}  // namespace

TEST(Diagnostics, WrongPrograms) {
    // Each case is a program with exactly one reported failure. The expected places count lines
    // and columns from 1, and a failure at the end of a line is placed just past its last token:
    // "program p" has nine characters, so its missing ";" is at column 10.
    struct Case {
        const char* name;
        std::string source;
        // The button matters, because the same mistake can be told in two ways. A parse does not
        // look names up, so it accepts "whiel" as a name and stops at the x in column 9. A
        // compilation looks the name up and stops at "whiel" itself, in column 3.
        Button button;
        // The last member is the source text that the failure's range covers, not a message. It is
        // "" where the range is empty, and it may span lines, as for the comment that never
        // closes.
        std::string box, detail, marked;
    };
    // clang-format off
    const Case cases[] = {
        {"misspelt keyword, parsed", "program p;\r\nbegin\r\n  whiel x := 1\r\nend.", Button::Parse,
         "Parse Error",
         "Line 3, column 9: expected \":=\", found \"x\". Did you mean \"while\"?", "x"},
        {"misspelt keyword, compiled", "program p;\r\nbegin\r\n  whiel x := 1\r\nend.",
         Button::Compile, "Unknown identifier",
         "Unknown identifier \"whiel\" at line 3, column 3. Did you mean \"while\"?", "whiel"},
        // A ";" that could come before a token on a later line is missing at the end of the line
        // before; the place (an empty range) is right after its last token, a comment passed by.
        {"missing semicolon", "program p\r\nbegin end.", Button::Compile, "Parse Error",
         "Line 1, column 10: missing \";\" at the end of line 1.", ""},
        {"missing semicolon before a name",
         "program p;\r\nvar x : integer;\r\nbegin\r\n  x := 1 { one }\r\n  x := 2;\r\nend.",
         Button::Parse, "Parse Error", "Line 4, column 9: missing \";\" at the end of line 4.",
         ""},
        {"missing semicolon before end",
         "program p;\r\nvar x : integer;\r\nbegin\r\n  x := x + 1\r\nend.", Button::Compile,
         "Parse Error", "Line 4, column 13: missing \";\" at the end of line 4.", ""},
        {"semicolon missing within a line",
         "program p;\r\nvar x : integer;\r\nbegin\r\n  x := x [ 1 ] end.", Button::Compile,
         "Parse Error",
         "Line 4, column 16: expected \";\", \"+\", \"-\", \"*\" or \"/\", found \"end\".", "end"},
        {"unexpected token in an expression",
         "program p;\r\nvar x : integer;\r\nbegin\r\n  x := x + * 2;\r\nend.", Button::Parse,
         "Parse Error", "Line 4, column 12: expected \"(\", a name or a number, found \"*\".",
         "*"},
        {"unexpected token in a declaration", "program p;\r\nvar x integer;\r\nbegin end.",
         Button::Compile, "Parse Error",
         "Line 2, column 7: expected \":\" or \",\", found \"integer\".", "integer"},
        {"unexpected token in a condition",
         "program p;\r\nvar x : integer;\r\nbegin if x then endif; end.", Button::Compile,
         "Parse Error",
         "Line 3, column 12: expected a relational operator (=, <, >, <=, >=, <>), found "
         "\"then\".",
         "then"},
        // ELSE's cell for ";" is the table's own: only what can really follow ELSE is named.
        {"if closed by enddo",
         "program p;\r\nvar x : integer;\r\nbegin if x < 1 then x := 1; enddo; end.",
         Button::Parse, "Parse Error",
         "Line 3, column 29: expected \"else\" or \"endif\", found \"enddo\".", "enddo"},
        {"unknown name", "program p;\r\nbegin\r\n  total := 1;\r\nend.", Button::Compile,
         "Unknown identifier", "Unknown identifier \"total\" at line 3, column 3.", "total"},
        {"duplicate after a constant",
         "program p;\r\nconst k = 5;\r\nvar i, k : integer;\r\nbegin end.", Button::Compile,
         "Duplicate identifier",
         "Duplicate identifier \"k\" at line 3, column 8. "
         "It is first declared at line 2, column 7.",
         "k"},
        {"duplicate in one list", "program p;\r\nvar x, y, x : integer;\r\nbegin end.",
         Button::Compile, "Duplicate identifier",
         "Duplicate identifier \"x\" at line 2, column 11. "
         "It is first declared at line 2, column 5.",
         "x"},
        {"condition begins with (",
         "program p;\r\nvar a : integer;\r\nbegin if (a) < 1 then endif; end.", Button::Parse,
         "Parse Error",
         "Line 3, column 10: expected a name or a number, found \"(\".", "("},
        {"unclosed string", "program p;\r\nbegin\r\n  write ( 'hi );\r\nend.", Button::Compile,
         "Parse Error",
         "Line 3, column 12: expected \")\", found \"hi\". The string that begins at line 3, "
         "column 11 has no \"'\" after it, so it goes round the end of the text.",
         "hi"},
        {"comment that never closes", "program p;\r\nbegin { the end\r\nend.", Button::Parse,
         "Parse Error",
         "Line 2, column 7: expected \"end\", \"readln\", \"write\", \"writeln\", \"if\", "
         "\"while\" or a name, found the end of the text. The comment that begins at line 2, "
         "column 7 is never closed by a \"}\".",
         "{ the end\r\nend."},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Session s(c.source);
        ShownBox box = runToTheEnd(s, c.button);
        EXPECT_EQ(box.text, c.box);
        EXPECT_EQ(box.icon, BoxIcon::Exclamation);
        EXPECT_EQ(box.detail, c.detail);
        // The failure is kept in the workspace as well as shown in the box, and the two must agree
        // word for word, since the token to mark comes only from the kept one.
        EXPECT_EQ(s.ws.hidden.lastFailure->message, c.box);
        EXPECT_EQ(s.ws.hidden.lastFailure->detail, c.detail);
        EXPECT_EQ(textOf(s, s.ws.hidden.lastFailure->token), c.marked);
    }
}

TEST(Diagnostics, NearKeywords) {
    struct Case {
        const char* word;
        // An empty keyword means that no suggestion is expected. The words that do get one are a
        // single slip away: two neighbours swapped ("whiel", "edn"), a letter left out ("begn",
        // "wrte") or a letter too many ("programm", "iff").
        const char* keyword;
    };
    // clang-format off
    const Case cases[] = {
        {"whiel", "while"}, {"wrtieln", "writeln"}, {"begn", "begin"}, {"edn", "end"},
        {"programm", "program"}, {"wrte", "write"}, {"iff", "if"}, {"ennddo", "enddo"},
        {"while", ""},  // a keyword itself
        {"i", ""}, {"x", ""}, {"do", ""},  // too short to tell a slip from a name
        {"done", ""}, {"count", ""}, {"total", ""},
    };
    // clang-format on
    for (const Case& c : cases) EXPECT_EQ(nearKeyword(c.word), c.keyword) << c.word;
}

TEST(Diagnostics, Warnings) {
    // The text is the warning without its place and closing full stop, which the box adds; marked
    // is the source text its range covers.
    struct Expected {
        std::string text, marked;
    };
    // Literals are reduced to 16 signed bits, which gives the expected values: 40000 - 65536 =
    // -25536, and 99999 - 2 * 65536 = -31073. The largest that stays as written, 32767, must bring
    // no warning.
    struct Case {
        const char* name;
        // The two parts go before "begin" and between "begin" and "end.", so a case can bring its
        // own declarations or use the shared ones.
        std::string declarations, statements;
        // The order counts, since the lists are compared index by index: in "max := 99999;" the
        // warning about max comes before the one about the number. An empty list means that the
        // program must compile without a warning.
        std::vector<Expected> warnings;
    };
    // With three elements, a has the subscripts 0 to 2, so both the literal 3 and the constant
    // max, which is 3, fall just outside. A subscript that is a variable is not warned of, as its
    // case shows. An array size wraps like a literal, and a result below 1 gives one cell: 65538
    // becomes 2 cells, while 40000 becomes negative and gives 1.
    const std::string Declarations =
        "const max = 3;\r\nvar x : integer;\r\na : array [ 3 ] of integer;\r\n";
    // clang-format off
    const Case cases[] = {
        {"large literal", Declarations, "x := 99999;",
         {{"\"99999\" is above 32767 and becomes -31073", "99999"}}},
        {"large constant", "const big = 40000;\r\n", "",
         {{"\"40000\" is above 32767 and becomes -25536", "40000"}}},
        {"largest literal", Declarations, "x := 32767;", {}},
        {"array size too large", "var b : array [ 40000 ] of integer;\r\n", "",
         {{"the array size \"40000\" is outside 1 to 32767, so the array gets 1 cell", "40000"}}},
        {"array size zero", "var b : array [ 0 ] of integer;\r\n", "",
         {{"the array size \"0\" is outside 1 to 32767, so the array gets 1 cell", "0"}}},
        {"array size wraps", "var b : array [ 65538 ] of integer;\r\n", "",
         {{"the array size \"65538\" is outside 1 to 32767, so the array gets 2 cells", "65538"}}},
        {"assignment to a constant", Declarations, "max := 99999;",
         {{"\"max\" is a constant, and the assignment changes it", "max"},
          {"\"99999\" is above 32767 and becomes -31073", "99999"}}},
        {"readln into a constant", Declarations, "readln ( max );",
         {{"\"max\" is a constant, and readln changes it", "max"}}},
        {"whole array written", Declarations, "writeln ( a );",
         {{"\"a\" is a whole array: writeln shows only its first element", "a"}}},
        {"whole array read", Declarations, "readln ( a );",
         {{"\"a\" is a whole array: readln reads only into its first element", "a"}}},
        {"subscript on a variable", Declarations, "x := x [ 1 ];",
         {{"\"x\" is not an array, so its subscript reaches another cell", "x"}}},
        {"subscript on a variable, written", Declarations, "write ( x [ 0 ] );",
         {{"\"x\" is not an array, so its subscript reaches another cell", "x"}}},
        {"literal subscript outside", Declarations, "x := a [ 3 ] + a [ 2 ];",
         {{"the subscript 3 is outside \"a\", whose elements are 0 to 2", "3"}}},
        {"constant subscript outside", Declarations, "readln ( a [ max ] );",
         {{"the subscript 3 is outside \"a\", whose elements are 0 to 2", "max"}}},
        {"variable subscript", Declarations, "x := a [ x ];", {}},
        {"character passed over", Declarations, "x := 1; #",
         {{"the character \"#\" is passed over: no token begins with it", "#"}}},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Session s("program p;\r\n" + c.declarations + "begin\r\n" + c.statements + "\r\nend.");
        ShownBox box = runToTheEnd(s, Button::Compile);
        // Warnings do not stop a compilation, so each of these programs must still succeed.
        EXPECT_EQ(box.text, "Compile Successful");
        // This has to be an ASSERT, because the loop below indexes both lists by the expected
        // size.
        ASSERT_EQ(s.ws.sideLists.warnings.size(), c.warnings.size());
        std::string detail;
        for (std::size_t i = 0; i < c.warnings.size(); ++i) {
            const Warning& warning = s.ws.sideLists.warnings[i];
            EXPECT_EQ(warning.text, c.warnings[i].text);
            EXPECT_EQ(textOf(s, warning.token), c.warnings[i].marked);
            // The expected detail is put together from the warnings' own places, with a line break
            // between entries and none at the end, so it is "" when there are no warnings. This
            // checks that the box agrees with the list; the places themselves are checked against
            // fixed numbers in the test of ten warnings. The std::string is needed because two C
            // strings cannot be joined with +.
            detail += (i > 0 ? "\n" : "") + std::string("Warning at line ") +
                      std::to_string(warning.place.line) + ", column " +
                      std::to_string(warning.place.column) + ": " + warning.text + ".";
        }
        EXPECT_EQ(box.detail, detail);
    }
}

TEST(Diagnostics, ABoxListsTenWarningsAndCountsTheRest) {
    std::string statements;
    for (int i = 0; i < 12; ++i) statements += "x := 40000;\r\n";
    Session s("program p;\r\nvar x : integer;\r\nbegin\r\n" + statements + "end.");
    ShownBox box = runToTheEnd(s, Button::Compile);
    // The list keeps all twelve; only the box's text is cut at ten.
    EXPECT_EQ(s.ws.sideLists.warnings.size(), 12u);
    EXPECT_TRUE(box.detail.starts_with("Warning at line 4, column 6: \"40000\" is above 32767"));
    EXPECT_TRUE(
        box.detail.ends_with("\nWarning at line 13, column 6: \"40000\" is above 32767 and "
                             "becomes -25536.\n... and 2 more, marked in the editor."))
        << box.detail;
}

TEST(Diagnostics, AFailedCompilationDropsItsWarnings) {
    Session s("program p;\r\nvar x : integer;\r\nbegin\r\nx := 40000;\r\ny := 1;\r\nend.");
    ShownBox box = runToTheEnd(s, Button::Compile);
    EXPECT_EQ(box.text, "Unknown identifier");
    EXPECT_TRUE(s.ws.sideLists.warnings.empty());
}
