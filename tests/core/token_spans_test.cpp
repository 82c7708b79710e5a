/*
 * Checks that scanText, which gives tokens as places in a text, finds the same tokens as pressing
 * Scan does. Both results are brought to the same "CLASS: LEXEME" lines and compared over sample
 * texts and the example programs. Other tests pin exact places and classes, and the end state that
 * lets one piece of text go on where the piece before it stopped.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>

#include "ascii_case.h"
#include "fakes.h"
#include "scanner.h"
#include "test_files.h"
#include "token_spans.h"

namespace {

// The same lines made from the spans: a keyword's class is "_identifier" there.
std::vector<std::string> scannedBySpans(const std::string& text) {
    std::vector<std::string> lines;
    // The added line break ends a last word without moving any place, so the spans can still be
    // cut out of the text as given.
    for (const TokenSpan& token : scanText(text + "\r\n").tokens) {
        std::string lexeme = text.substr(static_cast<std::size_t>(token.start),
                                         static_cast<std::size_t>(token.length));
        // A keyword's span has the keyword itself as its class, "if" for instance, while the
        // scanner's history says "_identifier: if". Lowering the lexeme matches the scanner's
        // lower-case words.
        bool word = token.tokenClass == "_identifier" || isKeyword(token.tokenClass);
        if (word) lexeme = asciiLowerCase(lexeme);
        if (token.tokenClass == "_comment") lexeme = "";
        lines.push_back((word ? "_identifier" : token.tokenClass) + ": " + lexeme);
    }
    return lines;
}

// The scanner keeps "{" for a comment and a span covers all of it, so the text is dropped on both
// sides and only the token's presence is compared.
std::vector<std::string> withoutCommentText(std::vector<std::string> lines) {
    for (std::string& line : lines)
        if (line.rfind("_comment: ", 0) == 0) line = "_comment: ";
    return lines;
}

}  // namespace

// The colouring cannot disagree with Scan: both run the same automaton.
TEST(TokenSpans, AgreeWithTheScannerOnEveryExample) {
    // These cover operators with no blanks between them, keywords in mixed case beside a
    // misspelled one, and a doubled quote, which makes two strings, 'it' and 's'.
    std::vector<std::string> texts = {
        "x:=12;y:z<=3<>4>5<6>=7=8",
        "If Then ELSE endif Whiel",
        "write ( 'a b', 'it''s' ) { a comment } .",
        "a[1]+b*c-d/e",
    };
    for (const auto& entry : std::filesystem::directory_iterator(goldenPath("")))
        if (entry.path().extension() == ".qls") texts.push_back(readFile(entry.path()));
    texts.push_back(readFile(std::string(QUILLON_SOURCE_DIR) + "/examples/demo.qls"));
    for (const std::string& text : texts)
        EXPECT_EQ(scannedBySpans(text), withoutCommentText(tokensOf(text))) << text;
}

// A span leaves out the character that ended it: "x1" is 3 to 4 although the blank at 5 had to be
// read. The end state 0 says that nothing is left open.
TEST(TokenSpans, GiveClassesAndPlaces) {
    ScannedText scanned = scanText("if x1 <= 10 then\n");
    struct Expected {
        int start, length;
        const char* tokenClass;
    };
    const Expected expected[] = {
        {0, 2, "if"}, {3, 2, "_identifier"}, {6, 2, "_relop"}, {9, 2, "_number"}, {12, 4, "then"}};
    ASSERT_EQ(scanned.tokens.size(), std::size(expected));
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        EXPECT_EQ(scanned.tokens[i].start, expected[i].start);
        EXPECT_EQ(scanned.tokens[i].length, expected[i].length);
        EXPECT_EQ(scanned.tokens[i].tokenClass, expected[i].tokenClass);
    }
    EXPECT_EQ(scanned.endState, 0);
}

// A comment or string that goes on past the text's end is given to there and goes on in the
// next piece; a word cut off is a word so far.
TEST(TokenSpans, CarryACommentOrStringOnToTheNextLine) {
    struct Case {
        const char* open;
        int start;
        const char* tokenClass;
    };
    for (const Case& c :
         {Case{"x { a comment", 2, "_comment"}, Case{"write ( 'two", 8, "_string"}}) {
        ScannedText first = scanText(c.open);
        ASSERT_FALSE(first.tokens.empty());
        EXPECT_EQ(first.tokens.back().start, c.start);
        EXPECT_EQ(first.tokens.back().start + first.tokens.back().length, int(std::strlen(c.open)));
        EXPECT_EQ(first.tokens.back().tokenClass, c.tokenClass);
        // The second piece holds both a "}" and a quote, so it can close either case. The token
        // carried over is given from 0, the start of its own piece, and keeps its class although
        // its opening character is not there.
        ScannedText second = scanText(std::string_view("lines } y ' z\n"), first.endState);
        ASSERT_FALSE(second.tokens.empty());
        EXPECT_EQ(second.tokens[0].start, 0);
        EXPECT_EQ(second.tokens[0].tokenClass, c.tokenClass);
    }
    // A word with nothing after it is classed by its letters so far: "en" is a name, and "End" is
    // already the keyword, whatever its case.
    EXPECT_EQ(scanText("x := en").tokens.back().tokenClass, "_identifier");
    EXPECT_EQ(scanText("x := End").tokens.back().tokenClass, "end");
    EXPECT_EQ(scanText("x := 12").tokens.back().tokenClass, "_number");
}
