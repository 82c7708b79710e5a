// The automaton as a graph: the character classes and edges that the views and quillonc
// draw must say exactly what the next-state table says.

#include <gtest/gtest.h>

#include <set>
#include <sstream>

#include "automaton_dot.h"
#include "automaton_graph.h"
#include "commands.h"
#include "headless_boxes.h"
#include "memory_source.h"
#include "next_state_table.h"
#include "scanner.h"
#include "source_reader.h"

namespace {

// Holds the graph form of the scanner's automaton to NextStateTable, and checks what the automaton
// and grammar commands print. sameColumn tells whether two character codes lead to the same next
// state from every row. The class test uses it both ways, so codes within a class must agree and
// codes of different classes must differ. The edge test goes from code to class to edge and
// compares the edge's target with nextState. The commands run in this process on string streams.
bool sameColumn(int a, int b) {
    for (const NextStateRow& row : NextStateTable)
        if (row[static_cast<std::size_t>(a)] != row[static_cast<std::size_t>(b)]) return false;
    return true;
}

}  // namespace

TEST(AutomatonGraph, ClassesAreTheTablesEqualColumns) {
    const std::vector<CharacterClass>& classes = characterClasses();
    std::set<int> seen;
    for (std::size_t k = 0; k < classes.size(); ++k)
        for (int code : classes[k].codes) {
            // The second member of insert's result is false for a code that is already in the set,
            // which catches overlapping classes.
            EXPECT_TRUE(seen.insert(code).second) << code << " in two classes";
            EXPECT_EQ(characterClassOf(code), static_cast<int>(k));
            // Comparing with the first code is enough, because equal columns are equal to each
            // other as well.
            EXPECT_TRUE(sameColumn(code, classes[k].codes.front())) << classes[k].name;
        }
    EXPECT_EQ(seen.size(), static_cast<std::size_t>(TableColumns));
    // Each pair of classes is compared once, through their first codes. Equal columns here would
    // mean one class had been split in two.
    for (std::size_t a = 0; a < classes.size(); ++a)
        for (std::size_t b = a + 1; b < classes.size(); ++b)
            EXPECT_FALSE(sameColumn(classes[a].codes.front(), classes[b].codes.front()))
                << classes[a].name << " and " << classes[b].name;

    EXPECT_EQ(classes[0].name, "letters");
    EXPECT_EQ(classes[1].name, "digits");
    EXPECT_EQ(classes[2].name, "( ) , . ; [ ]");
    EXPECT_EQ(classes[3].name, "* + - /");
    EXPECT_EQ(classes.back().name, "other");
    EXPECT_EQ(characterClassOf(' '), static_cast<int>(classes.size()) - 1);
    EXPECT_EQ(characterClassOf(200), characterClassOf(127));
}

TEST(AutomatonGraph, EveryReadingStepIsOnExactlyOneEdge) {
    for (int s = 0; s < ScannerStates; ++s)
        for (int code = 0; code < TableColumns; ++code) {
            int onEdges = 0;
            for (const AutomatonEdge& e : automatonEdges()) {
                // An edge carries a whole list of classes, so the code is looked up through its
                // class. The count becomes a bool, and an edge counts once at most.
                bool carries = e.from == s && std::count(e.classes.begin(), e.classes.end(),
                                                         characterClassOf(code));
                if (!carries) continue;
                ++onEdges;
                EXPECT_EQ(e.to, nextState(s, code)) << s << " on " << code;
            }
            // A state that accepts a class of token has no way out, so it expects 0 edges. Any
            // other state expects exactly 1, so a missing edge fails as surely as a doubled one.
            EXPECT_EQ(onEdges, acceptedClassName(s).empty() ? 1 : 0) << s << " on " << code;
        }
}

TEST(AutomatonGraph, CharactersLinesGiveBackTheirClass) {
    MemorySource source;
    HeadlessBoxes boxes;
    Workspace ws(source, boxes);
    for (int code = 0; code < 256; ++code) {
        if (code == 1) continue;  // the code that showChar writes as "Epsilon"
        showChar(ws, code);
        // The lines pile up in one workspace, so the character just shown is on the last line.
        // Only its class has to survive, not its code.
        int shown = shownCharCode(*ws.characters.lineAt(ws.characters.lineCount() - 1));
        EXPECT_EQ(characterClassOf(shown), characterClassOf(code)) << code;
    }
    EXPECT_EQ(shownCharCode("Epsilon"), -1);
}

TEST(AutomatonGraph, QuillonPrintsTheAnalysisAndTheDiagrams) {
    struct Case {
        Arguments args;
        int (*command)(const Arguments&, std::ostream&, std::ostream&);
        const char* contains;
    };
    const Case cases[] = {
        {{"--dot"}, automatonCommand, "\"2\" [shape=doublecircle, label=\"2\\n_number\"];\n"},
        {{"--dot"}, automatonCommand, "\"3\" -> \"3\" [label=\"letters, digits\"];\n"},
        {{"--dot"}, grammarCommand, "\"F\" -> \"ARRAY_CELL\" [label=\"31\"];\n"},
        {{},
         grammarCommand,
         "\n1 CONST_SEC | MORE_CONST_DECLS | VAR_SEC | MORE_VAR_DECLS | "
         "MORE_IDS | EXECS | Q | R | WRITELN_CHOICE | ARRAY_CELL | ELSE | "
         "IO_ARRAY_CELL -> Epsilon\n"},
        {{},
         grammarCommand,
         "\nREL_EXPR\n  nullable: no\n  FIRST: ( _identifier _number\n"
         "  FOLLOW: then do\n"},
        {{},
         grammarCommand,
         "== differences (the stored table against the LL(1) construction)\n"
         "ELSE with \";\": the table selects 1 \"Epsilon\", the construction nothing (\";\" "
         "cannot begin its right-hand side nor follow ELSE)\n"
         "REL_EXPR with \"(\": the table selects nothing, the construction 46 \"E {push} "
         "_relop E\" (\"(\" can begin its right-hand side)\n"},
    };
    for (const Case& c : cases) {
        std::ostringstream out, err;
        EXPECT_EQ(c.command(c.args, out, err), 0);
        EXPECT_NE(out.str().find(c.contains), std::string::npos) << c.contains;
        EXPECT_EQ(err.str(), "");
    }
    // These streams are shared by the three refused calls, so err collects one line from each in
    // call order.
    std::ostringstream out, err;
    EXPECT_EQ(automatonCommand({}, out, err), ExitUsage);
    EXPECT_EQ(grammarCommand({"--svg"}, out, err), ExitUsage);
    EXPECT_EQ(grammarCommand({"demo.qls"}, out, err), ExitUsage);
    EXPECT_EQ(out.str(), "");
    EXPECT_EQ(err.str(),
              "quillonc: automaton needs --dot\n"
              "quillonc: unknown option '--svg'\n"
              "quillonc: unexpected argument 'demo.qls'\n");
    // This has to follow the check that out is empty, because the usage text goes into the same
    // stream.
    EXPECT_EQ(automatonCommand({"--help"}, out, err), 0);
    EXPECT_EQ(out.str(), AutomatonUsage);
}
