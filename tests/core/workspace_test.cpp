/*
 * Checks the workspace from its smallest parts upwards: numbers as text, a pane as a list of lines
 * and as a stack, the lexeme field, and the reset of the whole. The push, pop and top functions
 * work on a pane's last line, and the tests follow their effect through its line count and
 * selection. ChangeLog is attached to a pane to record its notifications in order. The reset tests
 * first fill a Session's workspace, by hand or by compiling a program, so that what is emptied can
 * be told from what must stay.
 */
#include <gtest/gtest.h>

#include "fakes.h"
#include "numbers.h"

namespace {

// Records what a view would be told, as one short text per change.
struct ChangeLog : PaneListener {
    std::vector<std::string> changes;
    void lineInserted(int i) override { changes.push_back("+" + std::to_string(i)); }
    void lineRemoved(int i) override { changes.push_back("-" + std::to_string(i)); }
    void lineReplaced(int i) override { changes.push_back("=" + std::to_string(i)); }
    void linesCleared() override { changes.push_back("clear"); }
    void selectionMoved(int i) override { changes.push_back("sel" + std::to_string(i)); }
};

}  // namespace

TEST(Numbers, LineToNumber) {
    struct Case {
        const char* text;
        int value;
    };
    // Values wrap to 16 signed bits: 99999 - 2 * 65536 = -31073, and 2147483647 keeps its low 16
    // bits, all ones, which is -1. One more no longer fits a 32-bit int and gives 0. Leading
    // spaces are accepted, but a trailing one makes the whole text count as no number.
    const Case cases[] = {{"-5", -5}, {"x1", 0},         {"99999", -31073},  {" 12", 12},
                          {"12 ", 0}, {"65535", -1},     {"+7", 7},          {"", 0},
                          {"-", 0},   {"2147483648", 0}, {"2147483647", -1}, {"-32768", -32768}};
    for (const Case& c : cases) EXPECT_EQ(numberFromText(c.text), c.value) << c.text;
}

TEST(Numbers, EveryPushedNumberReadsBack) {
    for (int v : {0, 42, -1, 32767, -32768}) {
        Pane pane("p");
        pushNumber(pane, static_cast<std::int16_t>(v));
        EXPECT_EQ(*pane.lineAt(0), decimalText(v));
        EXPECT_EQ(popNumber(pane), v);
    }
}

TEST(Pane, StackDiscipline) {
    Pane pane("Data Stack");
    EXPECT_EQ(pushNumber(pane, -5), 0);
    EXPECT_EQ(*pane.lineAt(0), "-5");
    EXPECT_EQ(pane.selectedIndex(), 0);
    EXPECT_EQ(popNumber(pane), -5);
    EXPECT_EQ(pane.lineCount(), 0);
    EXPECT_EQ(pane.selectedIndex(), -1);

    // An empty pane gives -1, which is also what a pushed -1 gives; only the line count tells them
    // apart.
    EXPECT_EQ(popNumber(pane), -1);
    EXPECT_EQ(popText(pane), "");
    EXPECT_EQ(topText(pane), "");

    for (const char* t : {"a", "b", "c"}) pushText(pane, t);
    EXPECT_EQ(topText(pane), "c");
    EXPECT_EQ(pane.selectedIndex(), 2);
    EXPECT_EQ(popText(pane), "c");
    // After a pop the selection moves to the new last line, here "b".
    EXPECT_EQ(pane.selectedIndex(), 1);
    EXPECT_EQ(pane.lineCount(), 2);

    pushText(pane, "x1");
    EXPECT_EQ(popNumber(pane), 0);  // not a number: 0, and the line is gone all the same
    EXPECT_EQ(pane.lineCount(), 2);
}

TEST(Pane, LineOperationsAndTheirNotifications) {
    Pane pane("Quads");
    ChangeLog log;
    pane.setListener(&log);
    pane.appendLine("a");
    pane.appendLine("c");
    // "c" was appended at index 1 and "b" is now inserted there, which is why the log holds "+1"
    // twice; "c" moves on to index 2.
    pane.insertLine(1, "b");
    pane.selectLine(2);
    pane.deleteLine(0);
    EXPECT_EQ(pane.selectedIndex(), 1);  // the selected line moved up with its text
    pane.replaceLine(0, "B");
    pane.selectLine(7);  // no such line: nothing selected
    pane.clearLines();
    EXPECT_EQ(log.changes,
              (std::vector<std::string>{"+0", "+1", "+1", "sel2", "-0", "=0", "sel-1", "clear"}));
    // Beyond the last line lineAt gives a null pointer, so an index must be known to exist before
    // the result is dereferenced.
    EXPECT_EQ(pane.lineAt(0), nullptr);
    // The 300 characters are cut to the limit instead of being refused.
    EXPECT_EQ(pane.appendLine(std::string(300, 'x')), 0);
    EXPECT_EQ(pane.lineAt(0)->size(), Pane::MaxLineLength);
}

TEST(LexemeField, ShowsEightyReadsSeventyNine) {
    LexemeField field;
    field.appendLexemeChar(0);
    field.appendLexemeChar(9);
    EXPECT_EQ(field.lexemeText(), "  ");  // line breaks and tabs become spaces
    field.dropLexemeChar();
    field.dropLexemeChar();
    field.dropLexemeChar();  // an empty field stays empty
    EXPECT_EQ(field.lexemeText(), "");

    // 79 characters are the most that lexemeText returns; the next one is the 80th, which is shown
    // but not read.
    field.setLexemeText(std::string(79, 'a'));
    field.appendLexemeChar('b');
    EXPECT_EQ(field.shownText(), std::string(79, 'a') + "b");
    field.appendLexemeChar('c');  // replaces the 80th character
    EXPECT_EQ(field.shownText(), std::string(79, 'a') + "c");
    EXPECT_EQ(field.lexemeText(), std::string(79, 'a'));
}

TEST(Workspace, ResetEmptiesPanesButKeepsModeAndClass) {
    Session b("abc");
    Workspace& ws = b.ws;
    // Each pane gets a line first, since an already empty pane would pass the check after the
    // reset without proving anything.
    for (Pane* p : {&ws.characters, &ws.states, &ws.tokenHistory, &ws.parseStack, &ws.dataStack,
                    &ws.symbolTable, &ws.quads, &ws.integerMemory, &ws.stringMemory})
        pushText(*p, "line");
    ws.lexeme.setLexemeText("x");
    ws.stepMode = StepMode::Parsing;
    ws.registers.lastTokenClass = "_number";
    ws.registers.scanState = 3;
    ws.registers.pushbackPending = true;
    b.source.select(2, 3);
    resetWorkspace(ws);
    for (Pane* p : {&ws.characters, &ws.states, &ws.tokenHistory, &ws.parseStack, &ws.dataStack,
                    &ws.symbolTable, &ws.quads, &ws.integerMemory, &ws.stringMemory})
        EXPECT_EQ(p->lineCount(), 0) << p->title();
    EXPECT_EQ(ws.lexeme.shownText(), "");
    // The source selection goes back to the start, from 2 and 3 to 0 and 1.
    EXPECT_EQ(b.source.selectionStart(), 0);
    EXPECT_EQ(b.source.selectionEnd(), 1);
    EXPECT_EQ(ws.registers.scanState, 0);
    EXPECT_FALSE(ws.registers.pushbackPending);
    EXPECT_EQ(ws.stepMode, StepMode::Parsing);
    EXPECT_EQ(ws.registers.lastTokenClass, "_number");
}

// The lists beside the panes are emptied as one, so a list added to them starts empty with
// every run; only the compiled text stays, since it is the compilation's and not the panes'.
TEST(Workspace, ResetEmptiesEveryListBesideThePanesButTheCompiledText) {
    // 99999 does not fit in 16 bits, so the program compiles but leaves a warning, and the
    // warnings list has something to lose.
    Session b("program p; var x : integer; begin x := 99999; end.");
    ASSERT_EQ(compileAll(b.ws), Outcome::Succeeded);
    const SideLists<>& lists = b.ws.sideLists;
    // If one of these lists were empty before the reset, the comparison below could not show that
    // the reset empties it.
    ASSERT_FALSE(lists.quadPositions.empty() || lists.tokenRanges.empty() ||
                 lists.dataStackTokens.empty() || lists.symbolNotes.empty() ||
                 lists.warnings.empty());
    SideLists<> keptAlone;
    // The text is copied before the reset because lists refers to the workspace's own lists;
    // copied afterwards, it would match even if the reset had cleared it.
    keptAlone.compiledText = lists.compiledText;
    resetWorkspace(b.ws);
    EXPECT_TRUE(b.ws.sideLists == keptAlone);
    // This flag lies outside the side lists, so the comparison above does not cover it.
    EXPECT_FALSE(b.ws.hidden.compileFinished);
}
