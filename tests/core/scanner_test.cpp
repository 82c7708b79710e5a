/*
 * Drives the source reader, the next-state table and the scanner with short texts and checks what
 * they leave in the workspace. A press of Scan reads characters, shows them in the characters pane
 * and walks the automaton until it accepts a token; the tests then compare panes, registers and
 * warnings. The presses of one test share a Session, so the reader's place, a pushed-back
 * character and the pane lines carry over from press to press. An edit, or the press after
 * "_endfile", starts the scan again and clears the lines of the scan before.
 */
#include <gtest/gtest.h>

#include "fakes.h"
#include "next_state_table.h"
#include "press.h"
#include "scanner.h"
#include "source_reader.h"

TEST(SourceReader, ReadsTwoLinesAndStartsAgain) {
    Session b("ab\r\nc");
    struct Read {
        int code, start, end;
    };
    // The selection is the reader's place: after a read it covers the character to be read next.
    // Reading "a" at 0 leaves 1 to 2, on "b". CR LF at 2 and 3 is read as one code 0, so the place
    // jumps from 2 to 4. After "c" the selection is empty at 5, which makes the next read give 26
    // and put the place back at the start.
    const Read reads[] = {{97, 1, 2}, {98, 2, 3}, {0, 4, 5}, {99, 5, 5}, {26, 0, 1}, {97, 1, 2}};
    for (const Read& r : reads) {
        EXPECT_EQ(nextChar(b.ws), r.code);
        EXPECT_EQ(b.source.selectionStart(), r.start);
        EXPECT_EQ(b.source.selectionEnd(), r.end);
    }
    EXPECT_EQ(linesOf(b.ws.characters), (std::vector<std::string>{"a", "b", "^M", "c", "^Z", "a"}));
}

// With no characters the reader gives the end code without starting to read, so the modified flag,
// which a read of real text clears, must survive both calls.
TEST(SourceReader, EmptyTextLeavesSelectionAndFlagAlone) {
    Session b;
    b.source.setModified(true);
    EXPECT_EQ(readSourceChar(b.ws), 26);
    EXPECT_EQ(readSourceChar(b.ws), 26);
    EXPECT_TRUE(b.source.isModified());
    EXPECT_FALSE(b.ws.registers.readingStarted);
}

// CR LF pairs give one 0 apiece, also when two stand together, and the LF is never delivered by
// itself. Ten characters of text thus take seven reads, and the eighth gives 26.
TEST(SourceReader, LineBreaksTabsAndSpaces) {
    Session b("a\r\n\r\nb\t \r\n");
    std::vector<int> codes(8);
    for (int& code : codes) code = nextChar(b.ws);
    EXPECT_EQ(codes, (std::vector<int>{'a', 0, 0, 'b', 9, 32, 0, 26}));
    EXPECT_EQ(linesOf(b.ws.characters),
              (std::vector<std::string>{"a", "^M", "^M", "b", "^I", "space", "^M", "^Z"}));
}

TEST(SourceReader, EditRestartsReadingAndPushbackRereads) {
    Session b("xyz");
    nextChar(b.ws);
    nextChar(b.ws);
    // Two reads have left the place at "z"; the edit makes the next read begin at "x" again, and
    // that read clears the modified flag so that later ones go on normally.
    b.source.edit("xyz!");
    EXPECT_EQ(nextChar(b.ws), 'x');
    EXPECT_FALSE(b.source.isModified());

    // A pending pushback makes nextChar deliver the last character once more. It is shown in the
    // pane a second time although the selection does not move.
    b.ws.registers.pushbackPending = true;
    EXPECT_EQ(nextChar(b.ws), 'x');
    EXPECT_EQ(b.source.selectionStart(), 1);  // the source was not read
    EXPECT_EQ(linesOf(b.ws.characters).back(), "x");
}

// The read marker: the first character before any read and after an edit, the pushed-back
// character while one is pending, the selection otherwise.
TEST(SourceReader, NextReadPositionIsTheNextCharacterDelivered) {
    // The selection set by hand at 2 must not count, since nothing has been read yet. After the
    // press it stands at 3, but the blank at 2 is pending, so the marker is one before the
    // selection until nextChar takes the blank.
    Session b("ab c");
    b.source.select(2, 3);
    EXPECT_EQ(nextReadPosition(b.ws), 0);
    press(b.ws, Button::Scan);  // "ab", the blank read and given back
    EXPECT_TRUE(b.ws.registers.pushbackPending);
    EXPECT_EQ(b.source.selectionStart(), 3);
    EXPECT_EQ(nextReadPosition(b.ws), 2);
    nextChar(b.ws);
    EXPECT_EQ(nextReadPosition(b.ws), 3);
    b.source.edit("ab cd");
    EXPECT_EQ(nextReadPosition(b.ws), 0);
}

// Control codes are shown as "^" and the character 64 higher, so 27 gives "^[" (91) and 31 gives
// "^_" (95). The exceptions are 0, the reader's line break, which looks like 13, and 1, which is
// "Epsilon". Codes from 33 up stand for themselves, 0xE9 as its raw byte.
TEST(SourceReader, ShowCharForms) {
    Session b;
    for (int code : {0, 1, 9, 10, 13, 26, 27, 31, 32, 33, 0xE9}) showChar(b.ws, code);
    EXPECT_EQ(linesOf(b.ws.characters),
              (std::vector<std::string>{"^M", "Epsilon", "^I", "^J", "^M", "^Z", "^[", "^_",
                                        "space", "!", "\xE9"}));
}

// A code above 127 leaves state 0 where it is, so it is skipped between tokens, and takes a word
// from state 3 to its accepting state 4. States 14 and 16 loop on it, as a comment (14) may hold
// such characters.
TEST(NextStateTable, HighCodesActAsMeaninglessCharacters) {
    const std::pair<int, int> expected[] = {{0, 0},   {1, 2},   {3, 4},   {5, 7},
                                            {10, 12}, {11, 12}, {14, 14}, {16, 16}};
    for (auto [state, next] : expected)
        for (int code : {128, 200, 255}) EXPECT_EQ(nextState(state, code), next) << state;
}

// The second press shows the same two states and one token, not twice as many, because it begins a
// new scan. The step mode stays Scanning even after "_endfile".
TEST(Scanner, EmptyTextAcceptsEndfileEveryPress) {
    Session b;
    for (int presses = 0; presses < 2; ++presses) {
        press(b.ws, Button::Scan);
        EXPECT_EQ(linesOf(b.ws.states), (std::vector<std::string>{"0", "18: _endfile"}));
        EXPECT_EQ(linesOf(b.ws.characters), (std::vector<std::string>{"^Z", "Epsilon"}));
        EXPECT_EQ(linesOf(b.ws.tokenHistory), (std::vector<std::string>{"_endfile: ^Z"}));
        EXPECT_EQ(b.ws.lexeme.shownText(), " ");
        EXPECT_EQ(b.ws.registers.lastTokenClass, "_endfile");
        EXPECT_EQ(b.ws.status.text(), "Scanning...");
        EXPECT_EQ(b.ws.stepMode, StepMode::Scanning);
    }
}

// A word ends only when a character that cannot belong to it has been read. That ";" is given back
// and read again by the second press, which is why it stands twice in the characters pane; without
// the pushback the "_punct" token would be lost.
TEST(Scanner, WordThenPunctuationInTwoPresses) {
    Session b("ab;");
    press(b.ws, Button::Scan);
    EXPECT_EQ(linesOf(b.ws.states), (std::vector<std::string>{"0", "3", "3", "4: _identifier"}));
    EXPECT_EQ(linesOf(b.ws.characters), (std::vector<std::string>{"a", "b", ";", "Epsilon"}));
    EXPECT_EQ(linesOf(b.ws.tokenHistory), (std::vector<std::string>{"_identifier: ab"}));
    press(b.ws, Button::Scan);
    EXPECT_EQ(linesOf(b.ws.states),
              (std::vector<std::string>{"0", "3", "3", "4: _identifier", "0", "13: _punct"}));
    EXPECT_EQ(linesOf(b.ws.characters),
              (std::vector<std::string>{"a", "b", ";", "Epsilon", ";", "Epsilon"}));
    EXPECT_EQ(topText(b.ws.tokenHistory), "_punct: ;");
}

// Words come out in lower case, and a token ends where the automaton can go no further, so "12ab"
// is two tokens and "=>" is "=" and then ">". A comment keeps just its "{". A line break or Ctrl-Z
// inside a string becomes a blank, while Ctrl-Z outside strings and comments ends the text. The
// expected lists leave "_endfile" out.
TEST(Scanner, TokenTable) {
    struct Case {
        const char* text;
        std::vector<std::string> tokens;
    };
    // clang-format off
    const Case cases[] = {
        {"BEGIN", {"_identifier: begin"}},
        {"12ab", {"_number: 12", "_identifier: ab"}},
        {"a_b", {"_identifier: a", "_identifier: b"}},
        {"x:=1", {"_identifier: x", "_asgnop: :=", "_number: 1"}},
        {"x : y", {"_identifier: x", "_colon: :", "_identifier: y"}},
        {"<> <= >= => < >", {"_relop: <>", "_relop: <=", "_relop: >=", "_relop: =",
                             "_relop: >", "_relop: <", "_relop: >"}},
        {"a*b+c-d/e", {"_identifier: a", "_mathop: *", "_identifier: b", "_mathop: +",
                       "_identifier: c", "_mathop: -", "_identifier: d", "_mathop: /",
                       "_identifier: e"}},
        {"( ) , . ; [ ]", {"_punct: (", "_punct: )", "_punct: ,", "_punct: .", "_punct: ;",
                           "_punct: [", "_punct: ]"}},
        {"{ a b } x", {"_comment: {", "_identifier: x"}},
        {"'a b'", {"_string: 'a b'"}},
        {"'a\r\nb'", {"_string: 'a b'"}},
        {"! # $ % & ? \\ ^ _ } ~ @ ` \" | \x7f", {}},
        {"x\x1ay", {"_identifier: x"}},  // a Ctrl-Z ends the text
        {"'a\x1a'", {"_string: 'a '"}},
        {"{a\x1a} b", {"_comment: {", "_identifier: b"}},
        {"caf\xe9", {"_identifier: caf"}},  // codes above 127 end a word and are skipped
    };
    // clang-format on
    for (const Case& c : cases) EXPECT_EQ(tokensOf(c.text), c.tokens) << c.text;
}

// The characters past the 78th are read but not kept, so they do not come back as a second token.
// For a string the 78 are counted after the opening quote, and the closing quote is lost with the
// rest.
TEST(Scanner, LongWordsAndStringsAreCut) {
    EXPECT_EQ(tokensOf(std::string(100, 'a')),
              (std::vector<std::string>{"_identifier: " + std::string(78, 'a')}));
    EXPECT_EQ(tokensOf(std::string(90, '7')),
              (std::vector<std::string>{"_number: " + std::string(78, '7')}));
    std::string string = "'" + std::string(100, 's') + "'";
    EXPECT_EQ(tokensOf(string), (std::vector<std::string>{"_string: '" + std::string(78, 's')}));
}

// The scanner's warnings stand at what they are about, and a scan keeps them to its end: a cut
// from the first character lost, a character that begins no token (blanks are none), and a
// comment that can never close.
TEST(Scanner, WarnsOfACutAPassedOverCharacterAndAnEndlessComment) {
    struct Case {
        std::string text;
        std::vector<std::string> warnings;  // "COLUMN: TEXT"
    };
    const std::string keptName = " characters long; only its first 78 are kept";
    // Columns count from 1 within their own line, so the "~" on the third line is at 3. String
    // lengths leave out the quotes: the first string fills columns 1 to 81, a blank follows, and
    // the second begins at 83.
    const Case cases[] = {
        {std::string(78, 'a') + ";", {}},
        {std::string(79, 'a') + ";", {"1: the name is 79" + keptName}},
        {"x " + std::string(200, 'a'), {"3: the name is 200" + keptName}},
        {"'" + std::string(78, 's') + "'", {}},
        {"'" + std::string(79, 's') + "' '" + std::string(80, 's') + "'",
         {"1: the string is 79" + keptName, "83: the string is 80" + keptName}},
        {"my_var", {"3: the character \"_\" is passed over: no token begins with it"}},
        {"a \t\r\n\r\nb ~", {"3: the character \"~\" is passed over: no token begins with it"}},
        {"x {ab", {"3: the comment is never closed by a \"}\", so it runs to the end of the text"}},
    };
    for (const Case& c : cases) {
        // The loop must stop at "_endfile", as one more press would begin a new scan.
        Session b(c.text);
        while (b.ws.registers.lastTokenClass != "_endfile") press(b.ws, Button::Scan);
        std::vector<std::string> warnings;
        for (const Warning& w : b.ws.sideLists.warnings) {
            EXPECT_TRUE(w.fromScanner);
            warnings.push_back(std::to_string(w.place.column) + ": " + w.text);
        }
        EXPECT_EQ(warnings, c.warnings) << c.text;
    }
}

TEST(Scanner, OpenStringContinuesFromTheStart) {
    // The reader starts the text again after its end, so the string closes at the first "'".
    Session b("x 'ab");
    press(b.ws, Button::Scan);
    press(b.ws, Button::Scan);
    // The blank between "ab" and "x" is the end of the text, taken into the string like a line
    // break. The reader then delivers "x", a blank and the opening quote again, which now closes
    // the string.
    EXPECT_EQ(topText(b.ws.tokenHistory), "_string: 'ab x '");
}

// No "}" stands anywhere in this text, so reading it again from the start could not close the
// comment. The end code therefore leads from state 14 to 18, and the press gives "_endfile" with
// no "_comment" token. Where a "}" does follow a Ctrl-Z, as in the token table, the comment goes
// on over it.
TEST(Scanner, CommentThatCanNeverCloseEndsWithTheText) {
    Session b("x {ab");
    press(b.ws, Button::Scan);
    press(b.ws, Button::Scan);
    EXPECT_EQ(linesOf(b.ws.states), (std::vector<std::string>{"0", "3", "4: _identifier", "0", "0",
                                                              "14", "14", "14", "18: _endfile"}));
    std::vector<std::string> characters = linesOf(b.ws.characters);
    EXPECT_EQ(std::vector<std::string>(characters.end() - 2, characters.end()),
              (std::vector<std::string>{"^Z", "Epsilon"}));
    EXPECT_EQ(b.ws.lexeme.shownText(), " ");
    EXPECT_EQ(topText(b.ws.tokenHistory), "_endfile: ^Z");
    EXPECT_EQ(b.ws.registers.lastTokenClass, "_endfile");
}

// The end code is what ends the word here, so it is given back like any other character. The
// second press takes it from the pushback and adds two lines, "0" and "18: _endfile".
TEST(Scanner, EndReachedThroughTheGivenBackCharacter) {
    Session b("x");
    press(b.ws, Button::Scan);
    EXPECT_TRUE(b.ws.registers.pushbackPending);
    EXPECT_EQ(b.ws.registers.lastChar, 26);
    int before = b.ws.states.lineCount();
    press(b.ws, Button::Scan);
    EXPECT_EQ(b.ws.states.lineCount() - before, 2);
    EXPECT_EQ(topText(b.ws.states), "18: _endfile");
    press(b.ws, Button::Scan);  // the press after "_endfile" starts again
    EXPECT_EQ(linesOf(b.ws.tokenHistory), (std::vector<std::string>{"_identifier: x"}));
}

// The blank after "a" is still pending when the text changes; it must be dropped too, and the
// history starts afresh with "c".
TEST(Scanner, EditRestartsTheScan) {
    Session b("a b");
    press(b.ws, Button::Scan);
    b.source.edit("c d");
    press(b.ws, Button::Scan);
    EXPECT_EQ(linesOf(b.ws.tokenHistory), (std::vector<std::string>{"_identifier: c"}));
}

// The class is worked out from the lexeme's text alone, without a scan. An empty lexeme counts as
// the end of the text, but a single blank does not. Keywords match in lower case only, which
// suffices because the scanner lowers its words first. ":=" gives itself here, where the scanner's
// own class is "_asgnop".
TEST(Scanner, TokenClassOf) {
    struct Case {
        const char* lexeme;
        const char* terminal;
    };
    const Case cases[] = {{"", "_endfile"},
                          {":=", ":="},
                          {"'x'", "_string"},
                          {"begin", "begin"},
                          {"Begin", "_identifier"},
                          {"x1", "_identifier"},
                          {"12", "_number"},
                          {"<", "_relop"},
                          {"=", "_relop"},
                          {">=", "_relop"},
                          {" ", " "},
                          {"{", "{"},
                          {";", ";"}};
    Session b;
    for (const Case& c : cases) {
        b.ws.lexeme.setLexemeText(c.lexeme);
        EXPECT_EQ(tokenClassOf(b.ws), c.terminal) << c.lexeme;
    }
    EXPECT_TRUE(isKeyword("enddo"));
    EXPECT_FALSE(isKeyword("ENDDO"));
}
