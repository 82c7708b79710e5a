// The semantic actions, seen through whole compilations: what each kind of declaration and
// statement leaves in the Symbol Table, the memories and the Quads, and how a failing action
// reports (box first, with the panes still full) and then empties everything.

#include <gtest/gtest.h>

#include <memory>

#include "actions.h"
#include "fakes.h"
#include "press.h"

namespace {

using Lines = std::vector<std::string>;

// How full the panes were while a box was open.
struct Seen {
    ShownBox box;
    int symbols, quads, cells;
    std::string lexeme;
};

Seen witness(const ShownBox& box, const Workspace& ws) {
    return {box, ws.symbolTable.lineCount(), ws.quads.lineCount(), ws.integerMemory.lineCount(),
            ws.lexeme.lexemeText()};
}

struct CompileBench : WitnessSession<Seen> {
    explicit CompileBench(std::string text) : WitnessSession(std::move(text), witness) {}
};

std::string program(const std::string& decls, const std::string& stmts) {
    return "program p; " + decls + " begin " + stmts + " end.";
}

std::unique_ptr<CompileBench> compiled(const std::string& decls, const std::string& stmts) {
    auto b = std::make_unique<CompileBench>(program(decls, stmts));
    compileAll(b->ws);
    return b;
}

void expectEmptied(const Workspace& ws) {
    for (const Pane* pane :
         {&ws.characters, &ws.states, &ws.tokenHistory, &ws.parseStack, &ws.dataStack,
          &ws.symbolTable, &ws.quads, &ws.integerMemory, &ws.stringMemory})
        EXPECT_EQ(pane->lineCount(), 0) << pane->title();
    EXPECT_EQ(ws.lexeme.shownText(), "");
    EXPECT_EQ(ws.stepMode, StepMode::Idle);
    EXPECT_EQ(ws.status.text(), "");
}

struct Compiled {
    std::string decls, stmts;
    Lines symbols, cells, strings, quads;
};

void expectCompiled(const Compiled& c) {
    SCOPED_TRACE(program(c.decls, c.stmts));
    auto b = compiled(c.decls, c.stmts);
    ASSERT_EQ(b->seen.size(), 1u);
    EXPECT_EQ(b->seen[0].box.text, "Compile Successful");
    EXPECT_EQ(linesOf(b->ws.symbolTable), c.symbols);
    EXPECT_EQ(linesOf(b->ws.integerMemory), c.cells);
    EXPECT_EQ(linesOf(b->ws.stringMemory), c.strings);
    EXPECT_EQ(linesOf(b->ws.quads), c.quads);
    EXPECT_EQ(b->ws.dataStack.lineCount(), 0);  // every statement leaves it as it found it
}

}  // namespace

TEST(Actions, DeclarationsLiteralsAndStrings) {
    // clang-format off
    const Compiled cases[] = {
        // The last name of a list gets the lowest address.
        {"var a, b : array [ 4 ] of integer;", "", {"0: b", "4: a"}, Lines(8, "0"), {},
         {"0: end 0 0 0"}},
        {"var a : array [ 1 ] of integer; b : array [ 0 ] of integer;", "", {"0: a", "1: b"},
         {"0", "0"}, {}, {"0: end 0 0 0"}},
        {"const k = 5; var i, s : integer;", "", {"0: k", "1: s", "2: i"}, {"5", "0", "0"}, {},
         {"0: end 0 0 0"}},
        // Names are significant to 40 characters.
        {"var " + std::string(40, 'n') + "declared : integer;", std::string(40, 'n') + "used := 1;",
         {"0: " + std::string(40, 'n'), "1: 1"}, {"0", "1"}, {}, {"0: := 1 0 0", "1: end 0 0 0"}},
        // A literal is entered once under its own digits.
        {"var x : integer;", "x := 7 + 7;", {"0: x", "1: 7"}, {"0", "7", "0"}, {},
         {"0: + 1 1 2", "1: := 2 0 0", "2: end 0 0 0"}},
        {"var x : integer;", "x := 007 + 7;", {"0: x", "1: 007", "2: 7"}, {"0", "7", "7", "0"},
         {}, {"0: + 1 2 3", "1: := 3 0 0", "2: end 0 0 0"}},
        {"var x : integer;", "x := 40000;", {"0: x", "1: 40000"}, {"0", "-25536"}, {},
         {"0: := 1 0 0", "1: end 0 0 0"}},
        {"var x : integer; a : array [ 2 ] of integer;", "x := 1; write ( 1 ); x := a [ 1 ];",
         {"0: x", "1: a", "3: 1"}, {"0", "0", "0", "1", "0"}, {},
         {"0: := 3 0 0", "1: write 1 0 3", "2: :=[] 1 3 4", "3: := 4 0 0", "4: end 0 0 0"}},
        // Every occurrence of a string gets a line of its own.
        {"", "write ( 'a' ); write ( 'a' );", {}, {}, {"'a'", "'a'"},
         {"0: write 3 0 0", "1: write 3 0 1", "2: end 0 0 0"}},
    };
    // clang-format on
    for (const Compiled& c : cases) expectCompiled(c);
}

TEST(Actions, ConditionalQuadsJumpWhenTheConditionIsFalse) {
    expectCompiled({"var a, b : integer;",
                    "if a <> b then a := b; endif; while a >= b do a := b; enddo;",
                    {"0: b", "1: a"},
                    {"0", "0"},
                    {},
                    {"0: = 1 0 2", "1: := 0 0 1", "2: < 1 0 5", "3: := 0 0 1", "4: goto 0 0 2",
                     "5: end 0 0 0"}});
}

TEST(Actions, NestedStatementsKeepTheirQuadNumbersApart) {
    // The while loop is patched completely (quad 1 -> 5) before the if statement's own
    // backpatches (quad 0 -> 7 at "else", the goto 6 -> 8 at "endif").
    expectCompiled({"var x : integer;",
                    "if x > 0 then while x > 0 do x := x - 1; enddo; writeln ( x ); "
                    "else writeln ( x ); endif;",
                    {"0: x", "1: 0", "2: 1"},
                    {"0", "0", "1", "0"},
                    {},
                    {"0: <= 0 1 7", "1: <= 0 1 5", "2: - 0 2 3", "3: := 3 0 0", "4: goto 0 0 1",
                     "5: writeln 1 0 0", "6: goto 0 0 8", "7: writeln 1 0 0", "8: end 0 0 0"}});
}

TEST(Actions, ConditionsWithArithmeticPatchTheirConditionalQuad) {
    // Cells: i 0, a 1-3, the literal 1 at 4, temporaries 5-7, the literal 0 at 8, temporary
    // 9, the literal 2 at 10, temporaries 11 and 12. The condition's own quads (0-1, 6-8)
    // keep their result cells; the conditional quads 2 and 9 get the jumps.
    expectCompiled({"var i : integer; a : array [ 3 ] of integer;",
                    "while i + 1 < a [ i ] do i := i + 1; enddo; "
                    "if a [ 0 ] * 2 = i - 1 then writeln ( i ); else writeln ( 0 ); endif;",
                    {"0: i", "1: a", "4: 1", "8: 0", "10: 2"},
                    {"0", "0", "0", "0", "1", "0", "0", "0", "0", "0", "2", "0", "0"},
                    {},
                    {"0: + 0 4 5",     // i + 1
                     "1: :=[] 1 0 6",  // a [ i ]
                     "2: >= 5 6 6",    // leaves the loop for quad 6
                     "3: + 0 4 7", "4: := 7 0 0",
                     "5: goto 0 0 0",  // back to the condition's first quad
                     "6: :=[] 1 8 9",  // a [ 0 ]
                     "7: * 9 10 11", "8: - 0 4 12",
                     "9: <> 11 12 12",  // to the else part
                     "10: writeln 1 0 0",
                     "11: goto 0 0 13",  // over the else part
                     "12: writeln 1 0 8", "13: end 0 0 0"}});
}

TEST(Actions, BareWritelnTakesOnlyItsKeyword) {
    expectCompiled({"var x : integer;",
                    "while x < 1 do writeln ; x := 1; enddo; if x = 1 then writeln ; endif; "
                    "writeln ;",
                    {"0: x", "1: 1"},
                    {"0", "1"},
                    {},
                    {"0: >= 0 1 4", "1: writeln 0 0 0", "2: := 1 0 0", "3: goto 0 0 0",
                     "4: <> 0 1 6", "5: writeln 0 0 0", "6: writeln 0 0 0", "7: end 0 0 0"}});
}

TEST(Actions, FailureShowsTheBoxThenEmptiesEveryPane) {
    const std::string fullArray = "var a : array [ 32767 ] of integer; ";
    struct Case {
        std::string decls, stmts, message;
        int symbols, quads, cells;  // while the box was open
        std::string lexeme;
    };
    // clang-format off
    const Case cases[] = {
        {"var x, x : integer;", "", "Duplicate identifier", 1, 0, 1, ";"},
        {"const k = 5; k = 6;", "", "Duplicate identifier", 1, 0, 1, ";"},
        {"const k = 5; var k : integer;", "", "Duplicate identifier", 1, 0, 1, ";"},
        // The list is declared last name first and stops at the duplicate: b is never reached.
        {"var b, a, a, c : integer;", "", "Duplicate identifier", 2, 0, 2, ";"},
        {"var x : array [ 2 ] of integer; x : integer;", "", "Duplicate identifier", 1, 0, 2,
         ";"},
        // Before any quad of the statement: only x := 1 was emitted.
        {"var x : integer;", "x := 1; y := 1;", "Unknown identifier", 2, 1, 2, "y"},
        {"", "y := 1;", "Unknown identifier", 0, 0, 0, "y"},
        {"var x : integer;", "x := x + z;", "Unknown identifier", 1, 0, 1, "z"},
        // Cells past 32767 would alias others in a quad's 16-bit field.
        {fullArray + "b : integer;", "b := b + b;", "Integer Memory full", 2, 0, 32768, ";"},
        {fullArray + "b : integer;", "b := 1;", "Integer Memory full", 2, 0, 32768, "1"},
        {fullArray + "b : integer;", "readln ( a [ b ] ); b := a [ b ];", "Integer Memory full",
         2, 1, 32768, "]"},
        {fullArray + "b, c : integer;", "", "Integer Memory full", 2, 0, 32768, ";"},
        {fullArray + "b : integer; c : array [ 0 ] of integer;", "", "Integer Memory full", 2,
         0, 32768, ";"},
        {"var a : array [ 32766 ] of integer; b : array [ 3 ] of integer;", "",
         "Integer Memory full", 1, 0, 32766, ";"},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(program(c.decls, c.stmts));
        auto b = compiled(c.decls, c.stmts);
        ASSERT_EQ(b->seen.size(), 1u);
        const Seen& seen = b->seen[0];
        EXPECT_EQ(seen.box.text, c.message);
        EXPECT_EQ(seen.box.title, "Quillon");
        EXPECT_EQ(seen.box.icon, BoxIcon::Exclamation);
        EXPECT_EQ(seen.box.buttons, BoxButtons::Ok);
        EXPECT_EQ(seen.symbols, c.symbols);
        EXPECT_EQ(seen.quads, c.quads);
        EXPECT_EQ(seen.cells, c.cells);
        EXPECT_EQ(seen.lexeme, c.lexeme);
        expectEmptied(b->ws);
    }
}

TEST(Actions, TheLastCellOfTheAddressSpaceIsUsable) {
    auto b = compiled("var a : array [ 32767 ] of integer; b : integer;", "readln ( b );");
    ASSERT_EQ(b->seen.size(), 1u);
    EXPECT_EQ(b->seen[0].box.text, "Compile Successful");
    EXPECT_EQ(linesOf(b->ws.symbolTable), (Lines{"0: a", "32767: b"}));
    EXPECT_EQ(linesOf(b->ws.quads), (Lines{"0: readln 1 0 32767", "1: end 0 0 0"}));
}

// Constants come before every variable, so no program fills the memory before a {const}.
TEST(Actions, EnteringAValueIntoAFullMemory) {
    struct Case {
        std::string action;
        Lines symbols;
        bool ok;
    };
    const Case cases[] = {
        {"{const}", {}, false},
        {"{integerlit}", {}, false},
        {"{integerlit}", {"0: 5"}, true},  // a known literal needs no cell
    };
    for (const Case& c : cases) {
        CompileBench b("");
        for (int i = 0; i < 32768; ++i) b.ws.integerMemory.appendLine("0");
        for (const std::string& line : c.symbols) b.ws.symbolTable.appendLine(line);
        pushText(b.ws.dataStack, "5");
        pushText(b.ws.dataStack, "5");
        pushText(b.ws.parseStack, c.action);
        EXPECT_EQ(runAction(b.ws), c.ok) << c.action;
        if (c.ok) {
            EXPECT_EQ(linesOf(b.ws.symbolTable), c.symbols);
            EXPECT_EQ(b.ws.integerMemory.lineCount(), 32768);
        } else {
            ASSERT_EQ(b.seen.size(), 1u) << c.action;
            EXPECT_EQ(b.seen[0].box.text, "Integer Memory full");
            EXPECT_EQ(b.seen[0].symbols, 0);
            EXPECT_EQ(b.seen[0].cells, 32768);
            expectEmptied(b.ws);
        }
    }
}

TEST(Actions, AnUnknownSymbolIsRemovedAndDoesNothing) {
    CompileBench b("");
    pushText(b.ws.dataStack, "x");
    pushText(b.ws.parseStack, "{Push}");
    EXPECT_TRUE(runAction(b.ws));
    EXPECT_EQ(b.ws.parseStack.lineCount(), 0);
    EXPECT_EQ(linesOf(b.ws.dataStack), Lines{"x"});
    EXPECT_TRUE(b.seen.empty());
}

TEST(NegateRelop, GivesTheOppositeRelation) {
    const std::pair<std::string, std::string> cases[] = {{"=", "<>"}, {"<>", "="}, {"<", ">="},
                                                         {">=", "<"}, {">", "<="}, {"<=", ">"}};
    for (const auto& [op, opposite] : cases) EXPECT_EQ(negateRelop(op), opposite) << op;
}
