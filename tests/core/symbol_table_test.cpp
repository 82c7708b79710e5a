// The Symbol Table's lines: their text and the look-up by whole name.

#include <gtest/gtest.h>

#include "fakes.h"
#include "symbol_table.h"

namespace {

using Lines = std::vector<std::string>;

// Puts ready-made lines in the pane without addSymbol, so the look-ups are tested against the line
// format "ADDRESS: NAME" alone.
void fill(Pane& pane, const Lines& lines) {
    for (const std::string& line : lines) pane.appendLine(line);
}

}  // namespace

// The name is all that follows the colon and blank, so "x" must pass over "0: xy" and be found at
// 1. Numbers are compared as text too, hence "010" does not find "10". The result -1 means not
// found, though other negative addresses are valid results.
TEST(FindSymbol, ComparesWholeNamesCaseSensitively) {
    struct Case {
        Lines table;
        std::string name;
        int address;
    };
    const Case cases[] = {
        {{}, "x", -1},
        {{"0: xy", "1: x"}, "x", 1},
        {{"0: xy", "1: x"}, "xy", 0},
        {{"0: xy", "1: x"}, "y", -1},
        {{"0: x"}, "X", -1},
        {{"13: 10"}, "10", 13},
        {{"13: 10"}, "010", -1},
        {{"-25536: big"}, "big", -25536},
    };
    for (const Case& c : cases) {
        Pane table("Symbol Table");
        fill(table, c.table);
        EXPECT_EQ(findSymbol(c.name, table), c.address) << c.name;
    }
}

// The sign belongs to the address, and a name made of digits stays text.
TEST(SymbolsOf, ReadsEveryLineInOrder) {
    Pane table("Symbol Table");
    fill(table, {"0: max", "1: i", "13: 10", "-25536: big"});
    std::vector<std::pair<int, std::string>> read;
    for (const Symbol& symbol : symbolsOf(table)) read.emplace_back(symbol.address, symbol.name);
    EXPECT_EQ(read, (std::vector<std::pair<int, std::string>>{
                        {0, "max"}, {1, "i"}, {13, "10"}, {-25536, "big"}}));
}

TEST(AddSymbol, AppendsAndSelectsTheWholeName) {
    Pane table("Symbol Table");
    addSymbol("count", 12, table);
    std::string name(40, 'n');
    addSymbol(name, 123, table);
    EXPECT_EQ(linesOf(table), (Lines{"12: count", "123: " + name}));
    // Three digits, a colon, a blank and 40 letters make 45, so the long name is stored uncut. Its
    // first 39 letters must then find nothing.
    EXPECT_EQ(table.lineAt(1)->size(), 45u);
    EXPECT_EQ(table.selectedIndex(), 1);
    EXPECT_EQ(findSymbol(name, table), 123);
    EXPECT_EQ(findSymbol(name.substr(0, 39), table), -1);
}
