// Compiling: the worked example's panes, the presses of Compile one by one, and
// compileAll, which runs whatever compilation stands to its end with one closing box.

#include <gtest/gtest.h>

#include "fakes.h"
#include "press.h"
#include "source_file.h"

namespace {

using Lines = std::vector<std::string>;

// A failed read is recorded by EXPECT_TRUE and the text is returned anyway. ASSERT_TRUE would not
// compile here, since it leaves by a bare return and this function returns a value.
std::string example(const std::string& name) {
    SourceFileText file = readSourceFile(std::string(QUILLON_SOURCE_DIR) + "/examples/" + name);
    EXPECT_TRUE(file.ok) << name << ": " << file.error;
    return file.text;
}

// Presses Compile until the compilation ends; the number of presses.
int pressToTheEnd(Workspace& ws) {
    int presses = 0;
    // The press comes before the test because Idle is also the mode a finished compilation leaves,
    // so a test made first could end the loop with no press at all. The cap of 100000 turns a
    // compilation that never ends into a wrong result instead of a hang.
    do {
        press(ws, Button::Compile);
        ++presses;
    } while (ws.stepMode != StepMode::Idle && presses < 100000);
    return presses;
}

// Everything a compilation leaves behind, for comparing two ways of running it.
Lines outcome(const Session& b) {
    Lines all;
    for (const Pane* pane :
         {&b.ws.characters, &b.ws.states, &b.ws.tokenHistory, &b.ws.parseStack, &b.ws.dataStack,
          &b.ws.symbolTable, &b.ws.quads, &b.ws.integerMemory, &b.ws.stringMemory}) {
        // The heading carries the selected index, so two runs whose lines agree but whose
        // selections differ compare unequal. It also keeps the last line of one pane from passing
        // for the first line of the next.
        all.push_back("-- " + pane->title() + " " + std::to_string(pane->selectedIndex()));
        for (const std::string& line : linesOf(*pane)) all.push_back(line);
    }
    // Only the text of a box is kept; its icon and detail take no part in the comparison.
    for (const ShownBox& box : b.boxes.shown) all.push_back("!! " + box.text);
    all.push_back(std::to_string(static_cast<int>(b.ws.stepMode)) + " " + b.ws.status.text());
    return all;
}

// Counts the resets that reach a pane: a compilation that goes on never clears its panes.
struct ClearCounter : PaneListener {
    int clears = 0;
    void lineInserted(int) override {}
    void lineRemoved(int) override {}
    void lineReplaced(int) override {}
    void linesCleared() override { ++clears; }
    void selectionMoved(int) override {}
};

}  // namespace

TEST(CompileMode, WorkedExample) {
    Session b(example("demo.qls"));
    compileAll(b.ws);
    ASSERT_EQ(b.boxes.shown.size(), 1u);
    EXPECT_EQ(b.boxes.shown[0].text, "Compile Successful");
    EXPECT_EQ(b.boxes.shown[0].icon, BoxIcon::Information);
    // The number before each entry is its cell in integerMemory. The array a starts at cell 3 and
    // has max = 3 elements, so it fills cells 3 to 5 and the next entry, the literal 0, is at cell
    // 6.
    EXPECT_EQ(linesOf(b.ws.symbolTable),
              (Lines{"0: max", "1: s", "2: i", "3: a", "6: 0", "8: 2", "11: 1", "13: 10"}));
    // Fourteen cells, numbered from 0: max holds 3 in cell 0, and the literals 2, 1 and 10 stand
    // in cells 8, 11 and 13. Cells 7, 9, 10 and 12 have no symbol, because they take the results
    // of quads 4, 5, 6 and 8.
    EXPECT_EQ(linesOf(b.ws.integerMemory),
              (Lines{"3", "0", "0", "0", "0", "0", "0", "0", "2", "0", "0", "1", "0", "10"}));
    EXPECT_EQ(linesOf(b.ws.stringMemory), Lines{"'big'"});
    // Conditional quads end in the number of the quad they jump to. Quad 2 leaves the loop for
    // quad 11 once i (cell 2) reaches max (cell 0). Quads 8 and 9 add 1 to i by way of cell 12,
    // and quad 10 goes back to quad 2. Quad 11 jumps to the writeln at 14 when s (cell 1) is at
    // most the 10 in cell 13.
    EXPECT_EQ(linesOf(b.ws.quads),
              (Lines{"0: := 6 0 2", "1: := 6 0 1", "2: >= 2 0 11", "3: readln 2 3 2",
                     "4: :=[] 3 2 7", "5: * 7 8 9", "6: + 1 9 10", "7: := 10 0 1", "8: + 2 11 12",
                     "9: := 12 0 2", "10: goto 0 0 2", "11: <= 1 13 14", "12: write 3 0 0",
                     "13: goto 0 0 15", "14: writeln 1 0 1", "15: end 0 0 0"}));
    EXPECT_EQ(b.ws.dataStack.lineCount(), 0);
    EXPECT_EQ(b.ws.parseStack.lineCount(), 0);
    EXPECT_EQ(b.ws.stepMode, StepMode::Idle);
    EXPECT_EQ(b.ws.status.text(), "");
}

TEST(CompileStep, MinimalProgramTakesSeventeenPresses) {
    Session b("program p; begin end.");
    press(b.ws, Button::Compile);
    // The bottom of the stack is the first line and the top is the last. The first press sets up
    // these two symbols and reads one token, but does not yet expand PROGRAM.
    EXPECT_EQ(linesOf(b.ws.parseStack), (Lines{"_endfile", "PROGRAM"}));
    EXPECT_EQ(b.ws.stepMode, StepMode::Compiling);
    EXPECT_EQ(b.ws.status.text(), "Compiling...");
    EXPECT_EQ(b.ws.tokenHistory.lineCount(), 1);

    // The top line before each press from the second on; "{endquad}" runs without a token.
    Lines tops;
    // The count starts at 1 for the press above, so the sixteen tops gathered below give seventeen
    // presses.
    int presses = 1;
    while (b.ws.stepMode == StepMode::Compiling && presses < 100) {
        EXPECT_TRUE(b.boxes.shown.empty()) << "a box before press " << presses + 1;
        tops.push_back(topText(b.ws.parseStack));
        int tokens = b.ws.tokenHistory.lineCount();
        press(b.ws, Button::Compile);
        ++presses;
        if (tops.back() == "{endquad}") {
            EXPECT_EQ(b.ws.tokenHistory.lineCount(), tokens);
        }
    }
    EXPECT_EQ(presses, 17);
    // An empty section costs two presses: one replaces CONST_SEC with Epsilon, the next takes
    // Epsilon off and uncovers VAR_SEC.
    EXPECT_EQ(tops, (Lines{"PROGRAM", "program", "_identifier", ";", "DECLS", "CONST_SEC",
                           "Epsilon", "VAR_SEC", "Epsilon", "begin", "EXECS", "Epsilon", "end",
                           "{endquad}", ".", "_endfile"}));
    ASSERT_EQ(b.boxes.shown.size(), 1u);
    EXPECT_EQ(b.boxes.shown[0].text, "Compile Successful");
    EXPECT_EQ(linesOf(b.ws.quads), Lines{"0: end 0 0 0"});
    EXPECT_EQ(b.ws.parseStack.lineCount(), 0);
    EXPECT_EQ(b.ws.status.text(), "");

    // The stack is empty, so the next press starts a new compilation.
    press(b.ws, Button::Compile);
    EXPECT_EQ(linesOf(b.ws.parseStack), (Lines{"_endfile", "PROGRAM"}));
    EXPECT_EQ(b.ws.stepMode, StepMode::Compiling);
    EXPECT_EQ(b.ws.quads.lineCount(), 0);
}

TEST(CompileStep, AnActionOnTopRunsWithoutReadingAToken) {
    Session b("program p; const k = 5; begin end.");
    // The limit of ten tokens ends the loop if "{push}" never comes to the top; the ASSERT after
    // it tells the two endings apart.
    while (topText(b.ws.parseStack) != "{push}" && b.ws.tokenHistory.lineCount() < 10)
        press(b.ws, Button::Compile);
    ASSERT_EQ(topText(b.ws.parseStack), "{push}");
    int tokens = b.ws.tokenHistory.lineCount();
    press(b.ws, Button::Compile);
    EXPECT_EQ(b.ws.tokenHistory.lineCount(), tokens);
    EXPECT_EQ(linesOf(b.ws.dataStack), Lines{"k"});
    EXPECT_EQ(topText(b.ws.parseStack), "_identifier");
}

TEST(CompileAll, ContinuesTheCompilationUnderWay) {
    Session pressed(example("demo.qls"));
    int presses = pressToTheEnd(pressed.ws);
    // The points of interruption run from no press at all, where compileAll starts the compilation
    // itself, to one press short of the end.
    for (int before : {0, 1, 2, 40, 200, presses - 1}) {
        SCOPED_TRACE(before);
        Session b(example("demo.qls"));
        for (int i = 0; i < before; ++i) press(b.ws, Button::Compile);
        ClearCounter counter;
        // The listener is attached after the presses, so the clearing done by the first of them is
        // not counted. What remains is one clearing when compileAll has to start (before is 0),
        // and none when it goes on.
        b.ws.tokenHistory.setListener(&counter);
        compileAll(b.ws);
        EXPECT_EQ(counter.clears, before == 0 ? 1 : 0);
        EXPECT_EQ(outcome(b), outcome(pressed));
    }
}

TEST(CompileAll, StartsAfreshDuringAParseOrAfterTheEnd) {
    Session fresh(example("small.qls"));
    compileAll(fresh.ws);

    Session parsing(example("small.qls"));
    for (int i = 0; i < 20; ++i) press(parsing.ws, Button::Parse);
    compileAll(parsing.ws);
    EXPECT_EQ(outcome(parsing), outcome(fresh));

    Session twice(example("small.qls"));
    compileAll(twice.ws);
    // Boxes pile up over the life of a session, and outcome lists them. Without this the second
    // run would show two closing boxes against the single one of fresh.
    twice.boxes.shown.clear();
    compileAll(twice.ws);
    EXPECT_EQ(outcome(twice), outcome(fresh));
}

TEST(CompileAll, ASyntaxErrorEndsItWithOneBox) {
    // The ";" after the program's name is missing, so the parse fails at "begin", before the
    // undeclared x could matter.
    Session b("program p begin x := 1; end.");
    compileAll(b.ws);
    ASSERT_EQ(b.boxes.shown.size(), 1u);
    EXPECT_EQ(b.boxes.shown[0].text, "Parse Error");
    EXPECT_EQ(b.boxes.shown[0].icon, BoxIcon::Exclamation);
    for (const Pane* pane : {&b.ws.characters, &b.ws.tokenHistory, &b.ws.parseStack,
                             &b.ws.dataStack, &b.ws.symbolTable, &b.ws.quads})
        EXPECT_EQ(pane->lineCount(), 0) << pane->title();
    EXPECT_EQ(b.ws.stepMode, StepMode::Idle);
    EXPECT_EQ(b.ws.status.text(), "");
}

namespace {

// The panes a compilation builds, without the scanner's own panes, which show the comments.
Lines translation(const Session& b) {
    Lines all;
    for (const Pane* pane :
         {&b.ws.symbolTable, &b.ws.quads, &b.ws.integerMemory, &b.ws.stringMemory})
        for (const std::string& line : linesOf(*pane)) all.push_back(line);
    for (const ShownBox& box : b.boxes.shown) all.push_back("!! " + box.text);
    return all;
}

std::string replaceAll(std::string text, const std::string& from, const std::string& to) {
    // The search goes on after the inserted text, so a replacement may contain what it replaces: "
    // " becomes " {between} " without its own spaces being found again. The text sought must not
    // be empty, since an empty one is found at each new position and the loop would not end.
    for (std::size_t at = text.find(from); at != std::string::npos;
         at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

}  // namespace

TEST(CompileMode, CommentsBetweenTokensChangeNothing) {
    const std::string plain = example("demo.qls");
    // The first variant puts a comment before the first token and at each space. The second works
    // on line ends first and then on ";", and as "{line end}" holds no ";" the outer replacement
    // touches only those of the program. The third has a comment that runs over a line break.
    const std::string commented[] = {
        "{first} " + replaceAll(plain, " ", " {between} "),
        replaceAll(replaceAll(plain, "\r\n", "{line end}\r\n"), ";", "{a}{b};{c}"),
        replaceAll(plain, ":=", "{x}:={\r\n two lines }"),
    };
    Session reference(plain);
    compileAll(reference.ws);
    // If the reference itself failed, variants failing in the same way would still compare equal
    // to it.
    ASSERT_EQ(reference.boxes.shown.at(0).text, "Compile Successful");
    for (const std::string& text : commented) {
        Session b(text);
        compileAll(b.ws);
        EXPECT_EQ(translation(b), translation(reference)) << text;
        Session parsed(text);
        int presses = 0;
        do press(parsed.ws, Button::Parse);
        while (parsed.ws.stepMode != StepMode::Idle && ++presses < 100000);
        EXPECT_EQ(parsed.boxes.shown.at(0).text, "Parse Successful") << text;
        Lines tokens = linesOf(parsed.ws.tokenHistory);  // the comments are shown as tokens
        EXPECT_NE(std::find(tokens.begin(), tokens.end(), "_comment: {"), tokens.end());
    }
}
