// A run takes the program from the panes, and compiles first only when they do not hold a
// finished, successful compilation of the text as it stands.

#include <gtest/gtest.h>

#include "compiled_program.h"
#include "press.h"
#include "session.h"

namespace {

// It compiles to three quads: one for the assignment, one for writeln and the closing end.
constexpr const char* Program = "program p; var x : integer; begin x := 2; writeln ( x ); end.";

std::vector<std::string> boxTexts(const Session& s) {
    std::vector<std::string> texts;
    for (const ShownBox& box : s.boxes.shown) texts.push_back(box.text);
    return texts;
}

}  // namespace

TEST(CompiledProgram, CompilesOnlyWhatThePanesDoNotHoldFinished) {
    Session s(Program);
    std::optional<QuadProgram> first = compiledProgram(s.ws);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->quads.size(), 3u);
    EXPECT_EQ(static_cast<int>(first->integers.size()), s.ws.integerMemory.lineCount());
    EXPECT_EQ(boxTexts(s), std::vector<std::string>{"Compile Successful"});

    ASSERT_TRUE(compiledProgram(s.ws));
    // The number of boxes stands for the number of compilations: it stays at 1 when the panes are
    // reused and rises to 2 after the edit below.
    EXPECT_EQ(s.boxes.shown.size(), 1u) << "a finished compilation is taken as it is";

    s.source.edit("program p; begin writeln ( 'edited' ); end.");
    std::optional<QuadProgram> edited = compiledProgram(s.ws);
    ASSERT_TRUE(edited);
    EXPECT_EQ(edited->strings, std::vector<std::string>{"'edited'"});
    EXPECT_EQ(s.boxes.shown.size(), 2u);
}

TEST(CompiledProgram, FinishesACompilationUnderWayAndFailsWithItsBox) {
    Session partly(Program);
    press(partly.ws, Button::Compile);
    press(partly.ws, Button::Compile);
    EXPECT_FALSE(holdsFinishedCompilation(partly.ws));
    ASSERT_TRUE(compiledProgram(partly.ws));
    EXPECT_TRUE(holdsFinishedCompilation(partly.ws));

    Session parsed(Program);
    // The loop has no cap and relies on Program being free of syntax errors, since it stops only
    // at Succeeded.
    while (press(parsed.ws, Button::Parse) != Outcome::Succeeded) {}
    EXPECT_FALSE(holdsFinishedCompilation(parsed.ws)) << "a parse emits no quads";

    // Here x is never declared, so the compilation fails. The caller gets an empty optional, and
    // the single box is the one the failure itself showed; compiledProgram adds none of its own.
    Session broken("program p; begin x := 1; end.");
    EXPECT_FALSE(compiledProgram(broken.ws));
    ASSERT_EQ(broken.boxes.shown.size(), 1u);
    EXPECT_NE(broken.boxes.shown[0].text, "Compile Successful");
}
