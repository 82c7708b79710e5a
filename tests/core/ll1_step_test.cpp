// The LL(1) step: a production pushed in either mode, and Parse pressed through every way a
// parse ends and starts again.

#include <gtest/gtest.h>

#include "fakes.h"
#include "ll1_step.h"
#include "press.h"

namespace {

using Lines = std::vector<std::string>;

// What the panes held while a box was open.
struct Seen {
    std::string text;
    BoxIcon icon;
    std::string parseStackTop;
    int tokenLines;
    StepMode mode;
};

Seen witness(const ShownBox& box, const Workspace& ws) {
    EXPECT_EQ(box.title, "Quillon");
    EXPECT_EQ(box.buttons, BoxButtons::Ok);
    return {box.text, box.icon, topText(ws.parseStack), ws.tokenHistory.lineCount(), ws.stepMode};
}

struct ParseBench : WitnessSession<Seen> {
    explicit ParseBench(std::string text) : WitnessSession(std::move(text), witness) {}
};

// firstTokens: the Token History after the first press; a leading comment adds its own line.
void expectNewParse(const Workspace& ws, int firstTokens = 1) {
    EXPECT_EQ(linesOf(ws.parseStack), (Lines{"_endfile", "PROGRAM"}));
    EXPECT_EQ(ws.parseStack.selectedIndex(), 1);
    EXPECT_EQ(ws.stepMode, StepMode::Parsing);
    EXPECT_EQ(ws.status.text(), "Parsing...");
    EXPECT_EQ(ws.tokenHistory.lineCount(), firstTokens);
}

struct ParseRun {
    int presses = 0;
    Lines tops;  // the Parse Stack's top line before each press from the second on
};

// Presses Parse until the parse ends (StepMode Idle), checking what every press before the
// last one leaves behind.
ParseRun parseToEnd(ParseBench& b, int firstTokens = 1) {
    ParseRun run;
    for (run.presses = 1; run.presses <= 1000; ++run.presses) {
        if (run.presses > 1) run.tops.push_back(topText(b.ws.parseStack));
        press(b.ws, Button::Parse);
        if (run.presses == 1) expectNewParse(b.ws, firstTokens);
        if (b.ws.stepMode == StepMode::Idle) break;
        EXPECT_EQ(b.ws.status.text(), "Parsing...");
        EXPECT_TRUE(b.seen.empty()) << "a box before the last press";
    }
    return run;
}

bool allPanesEmpty(const Workspace& ws) {
    for (const Pane* p :
         {&ws.characters, &ws.states, &ws.tokenHistory, &ws.parseStack, &ws.dataStack,
          &ws.symbolTable, &ws.quads, &ws.integerMemory, &ws.stringMemory})
        if (p->lineCount() != 0) return false;
    return true;
}

}  // namespace

TEST(PushProduction, BothModes) {
    struct Case {
        std::string text;
        bool withActions;
        Lines lines;
    };
    // clang-format off
    const Case cases[] = {
        {"program _identifier ; DECLS begin EXECS end {endquad} .", false,
         {".", "end", "EXECS", "begin", "DECLS", ";", "_identifier", "program"}},
        {"program _identifier ; DECLS begin EXECS end {endquad} .", true,
         {".", "{endquad}", "end", "EXECS", "begin", "DECLS", ";", "_identifier", "program"}},
        {"integer {integer} ; ", false, {";", "integer"}},
        {"integer {integer} ; ", true, {";", "{integer}", "integer"}},
        {"{push} {push} {integerlit} {pushaddr} _number", false, {"_number"}},
        {"Epsilon", false, {"Epsilon"}},
        {"error", true, {"error"}},
        {"_endfile", false, {"_endfile"}},
        {"  a   b  ", false, {"b", "a"}},
        {"{x}", false, {}},
        {"", true, {}},
        {"   ", true, {}},
        // Only the first 255 characters are read: the word across that limit is cut.
        {std::string(250, 'a') + " bcdefgh", true, {"bcde", std::string(250, 'a')}},
    };
    // clang-format on
    for (const Case& c : cases) {
        Session b;
        pushProduction(b.ws, c.text, c.withActions);
        EXPECT_EQ(linesOf(b.ws.parseStack), c.lines) << '"' << c.text << '"' << c.withActions;
        EXPECT_EQ(b.ws.parseStack.selectedIndex(), static_cast<int>(c.lines.size()) - 1);
    }
}

TEST(PushProduction, AppendsAboveTheStack) {
    Session b;
    pushProduction(b.ws, "_endfile", false);
    pushProduction(b.ws, "T Q", false);
    EXPECT_EQ(linesOf(b.ws.parseStack), (Lines{"_endfile", "Q", "T"}));
}

TEST(ParseStep, Cases) {
    struct Case {
        const char* name;
        const char* source;
        int presses;
        const char* box;
        const char* lastTop;  // the line on top before the last press
        int firstTokens = 1;
    };
    // clang-format off
    const Case cases[] = {
        {"minimal", "program p; begin end.", 16, "Parse Successful", "_endfile"},
        {"empty source", "", 3, "Parse Error", "range_error"},
        {"first word not program", "begin end.", 3, "Parse Error", "error"},
        {"first token a number", "12", 3, "Parse Error", "error"},
        // "error" on the stack stands for a missing entry; the word error never matches it.
        {"lone word error", "error", 3, "Parse Error", "error"},
        {"text after the final dot", "program p; begin end. x", 16, "Parse Successful",
         "_endfile"},
        {"keyword as the program name", "program begin; begin end.", 16, "Parse Successful",
         "_endfile"},
        {"condition begins with (", "program p; begin if (a) < b then endif; end.", 17,
         "Parse Error", "error"},
        {"first token a comment", "{c} program p; begin end.", 16, "Parse Successful",
         "_endfile", 2},
        {"two comments in a row", "program {a}{b} p; begin end.", 16, "Parse Successful",
         "_endfile"},
        {"comment in a statement", "program p; begin x := {c} 1; end.", 30, "Parse Successful",
         "_endfile"},
        // Its "}" is the one before its "{": it went round the end of the text and stays.
        {"comment round the end", "program p; } begin {c end.", 13, "Parse Error", "range_error"},
        {"missing semicolon", "program p begin end.", 5, "Parse Error", ";"},
        {"constant declaration's =", "program p; const c = 1; begin end.", 24,
         "Parse Successful", "_endfile"},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ParseBench b(c.source);
        ParseRun run = parseToEnd(b, c.firstTokens);
        EXPECT_EQ(run.presses, c.presses);
        ASSERT_EQ(b.seen.size(), 1u);
        const Seen& box = b.seen[0];
        EXPECT_EQ(box.text, c.box);
        EXPECT_EQ(run.tops.back(), c.lastTop);
        // While the box is open the panes still show the last state of the parse.
        EXPECT_EQ(box.mode, StepMode::Parsing);
        EXPECT_GT(box.tokenLines, 0);
        EXPECT_EQ(b.ws.status.text(), "");
        if (std::string(c.box) == "Parse Successful") {
            EXPECT_EQ(box.icon, BoxIcon::Information);
            EXPECT_EQ(b.ws.parseStack.lineCount(), 0);
            EXPECT_EQ(b.ws.tokenHistory.lineCount(), box.tokenLines);
            EXPECT_GT(b.ws.characters.lineCount(), 0);
            EXPECT_GT(b.ws.states.lineCount(), 0);
        } else {
            EXPECT_EQ(box.icon, BoxIcon::Exclamation);
            EXPECT_EQ(box.parseStackTop, c.lastTop);
            EXPECT_TRUE(allPanesEmpty(b.ws));
            EXPECT_EQ(b.ws.lexeme.shownText(), "");
        }
        press(b.ws, Button::Parse);  // the press after the end starts again
        expectNewParse(b.ws, c.firstTokens);
        EXPECT_EQ(b.ws.characters.lineCount(), b.ws.states.lineCount());
    }
}

TEST(ParseStep, ParseDuringACompilationStartsAfresh) {
    Session b("program p; begin end.");
    for (int i = 0; i < 4; ++i) press(b.ws, Button::Compile);
    ASSERT_EQ(b.ws.stepMode, StepMode::Compiling);
    ASSERT_GT(b.ws.parseStack.lineCount(), 2);
    press(b.ws, Button::Parse);
    EXPECT_EQ(linesOf(b.ws.parseStack), (Lines{"_endfile", "PROGRAM"}));
    EXPECT_EQ(b.ws.stepMode, StepMode::Parsing);
    EXPECT_EQ(linesOf(b.ws.tokenHistory), (Lines{"_identifier: program"}));
    EXPECT_TRUE(b.boxes.shown.empty());
}

TEST(ParseStep, EmptyStackWhileParsingStartsAfresh) {
    Session b("program p; begin end.");
    press(b.ws, Button::Parse);
    press(b.ws, Button::Parse);
    b.ws.parseStack.clearLines();
    press(b.ws, Button::Parse);
    EXPECT_EQ(linesOf(b.ws.parseStack), (Lines{"_endfile", "PROGRAM"}));
    EXPECT_EQ(b.ws.tokenHistory.lineCount(), 1);
}
