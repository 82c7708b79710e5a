// The cell a press looked up, read back off its record, equals the cell the press's own
// input gives: the nonterminal on top of the Parse Stack and the current token before it.

#include <gtest/gtest.h>

#include "fakes.h"
#include "grammar_tables.h"
#include "press.h"
#include "run_recording.h"
#include "scanner.h"
#include "source_file.h"
#include "table_cell_used.h"

namespace {

// Works out the expected cell without looking at the record. A press that did not continue, or one
// with no nonterminal on top, is expected to give no cell. The indices go up to and including the
// counts, so a greater one names no row or column of the table.
std::optional<TableCell> cellFromInput(const std::string& top, const std::string& token,
                                       Outcome outcome) {
    if (outcome != Outcome::Continued || top.empty() || symbolKind(top) != SymbolKind::Nonterminal)
        return {};
    TableCell cell{nonterminalIndex(top), terminalIndex(token)};
    if (cell.nonterminal > NonterminalCount || cell.terminal > TerminalCount) return {};
    return cell;
}

// Two missing cells are the same. The has_value test comes first, so once a is known to hold a
// cell, b holds one as well and can be read.
bool same(std::optional<TableCell> a, std::optional<TableCell> b) {
    return a.has_value() == b.has_value() &&
           (!a || (a->nonterminal == b->nonterminal && a->terminal == b->terminal));
}

}  // namespace

// The three texts cover a full program and two that break off, one at an empty cell and one at a
// token that does not fit. Before the first press there must be no cell.
TEST(TableCellUsed, EveryPressOfARunGivesTheCellItsInputNames) {
    std::string demo = readSourceFile(QUILLON_SOURCE_DIR "/examples/demo.qls").text;
    ASSERT_FALSE(demo.empty());
    const std::string emptyCell = "program p; begin if (x) then x := 1; end.";  // REL_EXPR, "("
    const std::string badToken = "program p; begin x := ; end.";
    for (const std::string& text : {demo, emptyCell, badToken})
        for (Button button : {Button::Parse, Button::Compile}) {
            Session s(text);
            RunRecording recording(s.ws, s.boxes, {});
            const History& history = recording.history();
            ASSERT_FALSE(lastCellUsed(history, s.ws));
            int lookups = 0;
            // The bound keeps a run that does not end from hanging the test; normally the break on
            // the first outcome other than Started or Continued ends it.
            for (int presses = 0; presses < 5000; ++presses) {
                // Top and token must be read before the press, because the press changes both the
                // stack and the lexeme.
                std::string top = topText(s.ws.parseStack);
                std::string token = tokenClassOf(s.ws);
                Outcome outcome = press(s.ws, button);
                std::optional<TableCell> expected = cellFromInput(top, token, outcome);
                ASSERT_TRUE(same(lastCellUsed(history, s.ws), expected))
                    << text << " press " << presses << " top " << top << " token " << token;
                lookups += expected.has_value();
                if (outcome != Outcome::Started && outcome != Outcome::Continued) break;
            }
            // If both sides gave no cell at every press, the comparisons would all pass; this
            // makes sure that real look-ups were compared.
            EXPECT_GT(lookups, 3) << text;
        }
}
