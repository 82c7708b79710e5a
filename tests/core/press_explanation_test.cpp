// Every press explained: over generated programs, valid and invalid, with comments, the KIND
// of each press of Scan, Parse and Compile agrees with what the press did to the panes, worked
// out here from the panes alone, and its TEXT names what the KIND is about; the texts of the
// cells the table takes from FOLLOW and of the two cells where it departs from the LL(1)
// construction; QuadFile, Back and a whole compilation in one press.

#include <gtest/gtest.h>

#include <sstream>

#include "fakes.h"
#include "grammar_tables.h"
#include "press_explanation.h"
#include "program_generator.h"
#include "pushed_symbols.h"
#include "quoted_input.h"
#include "run_recording.h"
#include "test_files.h"

namespace {

// Comments between some of the tokens, which Parse and Compile pass over as they read.
std::string withComments(const std::string& text, std::mt19937& random) {
    std::string out;
    for (char c : text) {
        out += c;
        if (c == ' ' && random() % 9 == 0) out += "{ why } ";
    }
    return out;
}

// The KIND of a step of Parse or Compile, read off the Parse Stack before and after it.
std::string stepKind(const std::vector<std::string>& before, const std::vector<std::string>& after,
                     Outcome outcome, bool withActions) {
    if (outcome == Outcome::Started) return "start";
    const std::string& top = before.back();
    if (top == "_endfile") return "end";
    if (top[0] == '{') return "run " + top;
    if (outcome == Outcome::Failed) return "fail " + top;
    std::vector<std::string> below(before.begin(), before.end() - 1);
    EXPECT_TRUE(std::equal(below.begin(), below.end(), after.begin())) << top;
    std::vector<std::string> pushed(after.begin() + static_cast<std::ptrdiff_t>(below.size()),
                                    after.end());
    if (top == "Epsilon" && pushed.empty()) return "epsilon";
    if (top[0] < 'A' || top[0] > 'Z') return pushed.empty() ? "match " + top : "?";
    if (pushed == std::vector<std::string>{"error"}) return "expand " + top + " by error";
    if (pushed == std::vector<std::string>{"range_error"})
        return "expand " + top + " by range_error";
    for (std::uint8_t p : ParseTable[static_cast<std::size_t>(nonterminalIndex(top))])
        if (p != 0 && pushedBy(p, withActions) == pushed)
            return "expand " + top + " by " + std::to_string(p);
    return "?";
}

::testing::AssertionResult names(const std::string& text, const std::string& what) {
    if (text.find(what) != std::string::npos) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "\"" << text << "\" does not name " << what;
}

struct Explained {
    Session s;
    RunRecording recording{s.ws, s.boxes, {}};

    explicit Explained(std::string text) : s(std::move(text)) {}
    Explanation press(Button button) {
        ::press(s.ws, button);
        return recording.explanationInEffect();
    }
};

// What the panes held before a press, for what the explanation of the press says.
struct Before {
    std::vector<std::string> stack;
    std::vector<std::string> quads;
    int symbols;
    std::string lexeme;

    explicit Before(const Workspace& ws)
        : stack(linesOf(ws.parseStack)),
          quads(linesOf(ws.quads)),
          symbols(ws.symbolTable.lineCount()),
          lexeme(ws.lexeme.lexemeText()) {}
};

struct Tally {
    int expansions = 0, actions = 0, failures = 0, matches = 0;
};

void expectTokenSaid(const Workspace& ws, const Explanation& said) {
    ASSERT_EQ(said.kind, "token " + ws.registers.lastTokenClass);
    std::string accepted = linesOf(ws.states).back();
    EXPECT_TRUE(names(said.text, "state " + accepted.substr(0, accepted.find(':'))));
    const std::string& tokenClass = ws.registers.lastTokenClass;
    if (tokenClass != "_endfile" && tokenClass != "_comment") {
        EXPECT_TRUE(names(said.text, shownInput(ws.lexeme.lexemeText())));
    }
}

// The quads an action emitted or patched and the symbols it entered, each named.
void expectActionSaid(const Before& before, const Workspace& ws, const Explanation& said) {
    for (int q = 0; q < ws.quads.lineCount(); ++q) {
        auto index = static_cast<std::size_t>(q);
        if (index >= before.quads.size() || before.quads[index] != *ws.quads.lineAt(q)) {
            EXPECT_TRUE(names(said.text, "quad " + std::to_string(q) + ":"));
        }
    }
    for (int i = before.symbols; i < ws.symbolTable.lineCount(); ++i) {
        const std::string& line = *ws.symbolTable.lineAt(i);
        EXPECT_TRUE(names(said.text, " " + line.substr(line.find(' ') + 1) + " at cell"));
    }
}

void expectStepSaid(const Before& before, const Workspace& ws, Button button, Outcome outcome,
                    const Explanation& said, Tally& tally) {
    std::string kind =
        stepKind(before.stack, linesOf(ws.parseStack), outcome, button == Button::Compile);
    ASSERT_EQ(said.kind, kind) << said.text;
    if (outcome == Outcome::Failed) {
        ++tally.failures;
        EXPECT_TRUE(names(said.text, ws.hidden.lastFailure->message));
    } else if (kind.starts_with("expand")) {
        ++tally.expansions;
        if (!kind.ends_with("range_error")) {
            EXPECT_TRUE(names(said.text, quotedInput(before.lexeme)));
        }
        if (kind.back() >= '0' && kind.back() <= '9') {
            EXPECT_TRUE(names(said.text, "production " + kind.substr(kind.rfind(' ') + 1)));
        }
    } else if (kind.starts_with("run")) {
        ++tally.actions;
        expectActionSaid(before, ws, said);
    } else if (kind.starts_with("match")) {
        ++tally.matches;
        EXPECT_TRUE(names(said.text, "the next token read is"));
    }
}

}  // namespace

TEST(PressExplanation, SaysWhatEveryPressOfGeneratedProgramsDid) {
    ProgramGenerator programs(41);
    std::mt19937 random(3);
    Tally tally;
    for (int trial = 0; trial < 400; ++trial) {
        std::string text = withComments(programs.program(), random);
        for (Button button : {Button::Scan, Button::Parse, Button::Compile}) {
            SCOPED_TRACE(std::string(buttonName(button).word) + ": " + text);
            Explained e(text);
            for (int presses = 0; presses < 5000; ++presses) {
                Before before(e.s.ws);
                Outcome outcome = press(e.s.ws, button);
                Explanation said = e.recording.explanationInEffect();
                if (button == Button::Scan)
                    expectTokenSaid(e.s.ws, said);
                else
                    expectStepSaid(before, e.s.ws, button, outcome, said, tally);
                if (runEnded(e.s.ws, button)) break;
            }
        }
    }
    // The programs reach every kind of press many times.
    EXPECT_GT(tally.expansions, 5000);
    EXPECT_GT(tally.actions, 1000);
    EXPECT_GT(tally.failures, 300);
    EXPECT_GT(tally.matches, 5000);
}

namespace {

// The explanation of a press of Parse with `stack` on the Parse Stack (top last) and the
// token `lexeme` of class `tokenClass` current.
Explanation parseStepFrom(const std::vector<std::string>& stack, const std::string& lexeme,
                          const std::string& tokenClass) {
    Explained e("program p; begin end.");
    e.press(Button::Parse);
    e.s.ws.parseStack.clearLines();
    for (const std::string& line : stack) pushText(e.s.ws.parseStack, line);
    e.s.ws.lexeme.setLexemeText(lexeme);
    e.s.ws.registers.lastTokenClass = tokenClass;
    return e.press(Button::Parse);
}

}  // namespace

// Why a cell holds its production: FIRST of the right-hand side, or an empty side and FOLLOW;
// and at the two marked cells, that the table is not what the construction gives.
TEST(PressExplanation, SaysWhyTheCellHoldsItsProduction) {
    struct Case {
        std::vector<std::string> stack;
        std::string lexeme, tokenClass;
        std::string kind;
        std::string because;
    };
    // clang-format off
    const Case cases[] = {
        {{"_endfile", "E"},        "x",    "_identifier", "expand E by 24",
         "_identifier \"x\" can begin its right-hand side (it is in FIRST of T Q)"},
        {{"_endfile", "F"},        "(",    "_punct",      "expand F by 32",
         "its right-hand side begins with \"(\""},
        {{"_endfile", "Q"},        "then", "_identifier", "expand Q by 1",
         "its right-hand side can derive nothing, and \"then\" can follow Q (it is in FOLLOW(Q))"},
        {{"_endfile", "DECLS"},    "begin", "_identifier", "expand DECLS by 3",
         "can derive nothing, and \"begin\" can follow DECLS"},
        {{"_endfile", "ELSE"},     ";",    "_punct",      "expand ELSE by 1",
         "here the table departs from the LL(1) construction, which leaves it empty, as \";\" "
         "neither begins a right-hand side of ELSE nor can follow it"},
        {{"_endfile", "REL_EXPR"}, "(",    "_punct",      "expand REL_EXPR by error",
         "is empty: here the table departs from the LL(1) construction, which puts production 46 "
         "(REL_EXPR -> E _relop E) there, as \"(\" can begin its right-hand side"},
        {{"_endfile", "STMT"},     "then", "_identifier", "expand STMT by error",
         "\"then\" neither begins a right-hand side of STMT nor can follow it"},
        {{"_endfile", "STMT"},     "{",    "_comment",    "expand STMT by range_error",
         "a comment has no column in the parse table"},
    };
    // clang-format on
    for (const Case& c : cases) {
        Explanation said = parseStepFrom(c.stack, c.lexeme, c.tokenClass);
        EXPECT_EQ(said.kind, c.kind);
        EXPECT_TRUE(names(said.text, c.because));
    }
}

TEST(PressExplanation, QuadFileBackAndAWholeCompilation) {
    TempDir dir;
    Explained e("program p; var x : integer; begin x := 2; end.");
    e.s.ws.currentFileName = (dir.path / "p.qls").string();
    Explanation compiled = e.press(Button::QuadFile);
    EXPECT_EQ(compiled.kind, "quadfile");
    EXPECT_EQ(compiled.text,
              "compiled the program to its end (\"Compile Successful\", 2 quads); the next press "
              "of QuadFile writes the quad file");
    EXPECT_EQ(e.press(Button::QuadFile).text,
              "wrote the finished compilation, 2 quads, 2 cells and 0 strings, to P.QAD");

    EXPECT_TRUE(e.recording.back());
    const History& history = e.recording.history();
    EXPECT_EQ(explainBack(&history.records()[history.done()]).text,
              "took back the latest step in effect (quadfile): every pane and field is as it was "
              "before it");
    EXPECT_EQ(explainBack(nullptr).text, "nothing is left to take back: nothing changes");

    Explained failing("program p; begin y := 1; end.");
    failing.press(Button::Compile);
    compileAll(failing.s.ws);
    Explanation all = failing.recording.explanationInEffect();
    EXPECT_EQ(all.kind, "compile all");
    EXPECT_EQ(all.text, "compiled on to the end in one press: Unknown identifier \"y\"");
}

TEST(PressExplanation, TheExportedRunKeepsEachPressExplanation) {
    Session s("program p; begin end.");
    RunRecording recording(s.ws, s.boxes, {.keepsRun = true, .numberedAsSteps = true});
    std::vector<Explanation> said;
    for (int i = 0; i < 3; ++i) {
        press(s.ws, Button::Parse);
        said.push_back(recording.explanationInEffect());
    }
    recording.back();
    said.push_back(explainBack(&recording.history().records()[2]));
    RecordedRun run = recording.run();
    ASSERT_EQ(run.presses.size(), said.size());
    for (std::size_t i = 0; i < said.size(); ++i) {
        EXPECT_EQ(run.presses[i].explanation.kind, said[i].kind);
        EXPECT_EQ(run.presses[i].explanation.text, said[i].text);
    }
}
