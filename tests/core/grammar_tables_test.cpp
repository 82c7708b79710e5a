/*
 * Rebuilds the LL(1) parse table from the production texts by the textbook FIRST and FOLLOW
 * construction and holds the stored table, the library's own grammar analysis and the help page
 * against the result. Ll1 does the building: its constructor takes the left-hand sides from
 * LeftSides and the right-hand sides from Productions, and fills nullable and first, then follow,
 * then cells, since each stage reads the ones before. The stored table must match except for ELSE
 * with ";" and REL_EXPR with "(", which both the table test and the analysis test pin by value.
 * The remaining tests fix the spelling of the productions, the symbol names and what the lookup
 * functions return.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "grammar_analysis.h"
#include "grammar_tables.h"
#include "test_files.h"

namespace {

constexpr int EndOfInput = 0;  // column 0 of a computed table: the end after PROGRAM

// The left-hand side of each production, written down here rather than read from the parse
// table, so that recomputing the table from the grammar checks the table and not itself.
// clang-format off
const std::map<int, std::vector<std::string>> LeftSides = {
    {1, {"CONST_SEC", "MORE_CONST_DECLS", "VAR_SEC", "MORE_VAR_DECLS", "MORE_IDS", "EXECS", "Q",
         "R", "WRITELN_CHOICE", "ARRAY_CELL", "ELSE", "IO_ARRAY_CELL"}},
    {2, {"PROGRAM"}},         {3, {"DECLS"}},           {4, {"CONST_SEC"}},
    {5, {"CONST_DECLS"}},     {6, {"MORE_CONST_DECLS"}}, {7, {"CONST_DECL"}},
    {8, {"VAR_SEC"}},         {9, {"VAR_DECLS"}},       {10, {"MORE_VAR_DECLS"}},
    {11, {"VAR_DECL"}},       {12, {"VAR_LIST"}},       {13, {"MORE_IDS"}},
    {14, {"VAR_SPEC"}},       {15, {"VAR_SPEC"}},       {16, {"EXECS"}},
    {17, {"STMT"}},           {18, {"STMT"}},           {19, {"STMT"}},
    {20, {"STMT"}},           {21, {"STMT"}},           {22, {"STMT"}},
    {23, {"ASGN_STMT"}},      {24, {"E"}},              {25, {"Q"}},
    {26, {"Q"}},              {27, {"T"}},              {28, {"R"}},
    {29, {"R"}},              {30, {"F"}},              {31, {"F"}},
    {32, {"F"}},              {33, {"READ_STMT"}},      {34, {"WRITE_STMT"}},
    {35, {"WRITELN_STMT"}},   {36, {"WRITELN_CHOICE"}}, {37, {"WRITE_LIST"}},
    {38, {"WRITE_LIST"}},     {39, {"WRITE_LIST"}},     {40, {"ARRAY_CELL"}},
    {41, {"SUBSCRIPT"}},      {42, {"SUBSCRIPT"}},      {43, {"IF_STMT"}},
    {44, {"ELSE"}},           {45, {"WHILE_STMT"}},     {46, {"REL_EXPR"}},
    {47, {"IO_ARRAY_CELL"}},  {48, {"IO_SUBSCRIPT"}},   {49, {"IO_SUBSCRIPT"}},
};
// clang-format on

const std::set<std::string> Actions = {
    "{push}",          "{pushaddr}",  "{pushone}",  "{pushtwo}", "{pushminusone}", "{pushquad}",
    "{pushpriorquad}", "{pop}",       "{const}",    "{integer}", "{array}",        "{integerlit}",
    "{string}",        "{subscript}", "{mathquad}", "{asgn}",    "{ioquad}",       "{condquad}",
    "{gotoquad}",      "{backpatch}", "{endquad}",
};

// Splits on white space, so the blank that ends production 14 yields no extra word and an empty
// text gives an empty list.
std::vector<std::string> wordsOf(std::string_view text) {
    std::vector<std::string> words;
    std::istringstream in{std::string(text)};
    for (std::string w; in >> w;) words.push_back(w);
    return words;
}

// An unknown name gets an index one past the last (35 for nonterminals, 37 for terminals, as
// IndexLookup pins), so a comparison with the count is a membership test.
bool isNonterminal(const std::string& s) { return nonterminalIndex(s) <= NonterminalCount; }
bool isTerminal(const std::string& s) { return terminalIndex(s) <= TerminalCount; }

// The grammar symbols of a right-hand side that FIRST and FOLLOW see: no actions, and
// "Epsilon" is the empty side.
std::vector<std::string> grammarSymbols(int production) {
    // "integer {integer} ; " becomes "integer" and ";". "Epsilon" has to go because it has no row:
    // firstOf() would take it for a terminal and insert 37, one past the last column of cells.
    std::vector<std::string> symbols;
    for (const std::string& w : wordsOf(Productions[static_cast<std::size_t>(production)]))
        if (symbolKind(w) != SymbolKind::Action && w != "Epsilon") symbols.push_back(w);
    return symbols;
}

using TerminalSet = std::set<int>;  // terminal columns; EndOfInput for the end

// The maps are read with operator[], which adds a missing name as false or an empty set. That
// gives the fixed-point loops their starting values, and it is why firstOf() cannot be const.
struct Ll1 {
    std::map<std::string, bool> nullable;
    std::map<std::string, TerminalSet> first, follow;
    // A cell holds a set rather than one number so that two productions claiming the same cell
    // both stay visible; the table test reports more than one as a conflict.
    std::vector<std::vector<std::set<int>>> cells;  // [row][column] -> productions

    // FIRST of symbols[from...]; sets *allNullable when the whole suffix can vanish.
    TerminalSet firstOf(const std::vector<std::string>& symbols, std::size_t from,
                        bool* allNullable) {
        TerminalSet result;
        // Goes on to the next symbol only while the ones before it can vanish. With from at or
        // past the end the loop does not run, and the answer is the empty set with *allNullable
        // true, which is what an empty right-hand side or the last symbol of a side needs.
        for (std::size_t i = from; i < symbols.size(); ++i) {
            const std::string& s = symbols[i];
            // A terminal begins with itself and cannot vanish, so nothing after it can contribute.
            if (!isNonterminal(s)) {
                result.insert(terminalIndex(s));
                *allNullable = false;
                return result;
            }
            // While the constructor's first loop is running this set may still be incomplete; a
            // later round picks up what is added to it.
            result.insert(first[s].begin(), first[s].end());
            if (!nullable[s]) {
                *allNullable = false;
                return result;
            }
        }
        *allNullable = true;
        return result;
    }

    // Each loop repeats until a whole round adds nothing. The sets only grow and are bounded by
    // the number of terminals, and nullable only turns from false to true, so both loops end.
    Ll1() {
        // The map is walked in order of production number, so production 1, whose side is empty,
        // makes its twelve left-hand sides nullable at the start of the first round.
        for (bool changed = true; changed;) {
            changed = false;
            for (const auto& [p, sides] : LeftSides) {
                std::vector<std::string> rhs = grammarSymbols(p);
                for (const std::string& a : sides) {
                    bool vanishes = false;
                    TerminalSet f = firstOf(rhs, 0, &vanishes);
                    std::size_t before = first[a].size();
                    first[a].insert(f.begin(), f.end());
                    // Must come before nullable[a] is updated: afterwards the change from false to
                    // true could no longer be seen, and the loop might stop a round early.
                    changed |= first[a].size() != before || (vanishes && !nullable[a]);
                    nullable[a] = nullable[a] || vanishes;
                }
            }
        }
        // The seed has to be in place before the loop, as no production mentions the end. It stays
        // with PROGRAM, because production 2 closes with "." and so no nonterminal in it has a
        // rest that vanishes.
        follow["PROGRAM"].insert(EndOfInput);
        // Needs the finished FIRST sets and nullable flags, which no longer change here; only
        // follow grows.
        for (bool changed = true; changed;) {
            changed = false;
            for (const auto& [p, sides] : LeftSides) {
                std::vector<std::string> rhs = grammarSymbols(p);
                for (const std::string& a : sides)
                    for (std::size_t i = 0; i < rhs.size(); ++i) {
                        if (!isNonterminal(rhs[i])) continue;
                        bool restVanishes = false;
                        TerminalSet f = firstOf(rhs, i + 1, &restVanishes);
                        // When nothing need come after rhs[i], whatever can follow the left-hand
                        // side can follow it too. In production 2 EXECS stands before "end", so
                        // the rest does not vanish and FOLLOW(EXECS) gains just "end" there.
                        if (restVanishes) f.insert(follow[a].begin(), follow[a].end());
                        std::size_t before = follow[rhs[i]].size();
                        follow[rhs[i]].insert(f.begin(), f.end());
                        changed |= follow[rhs[i]].size() != before;
                    }
            }
        }
        // One more row and column than there are names: row 0 stays empty, so that indices start
        // at 1 as in the stored table, and column 0 is the end of input.
        cells.assign(NonterminalCount + 1, std::vector<std::set<int>>(TerminalCount + 1));
        for (const auto& [p, sides] : LeftSides)
            for (const std::string& a : sides) {
                bool vanishes = false;
                TerminalSet select = firstOf(grammarSymbols(p), 0, &vanishes);
                // A side that can vanish is also chosen on what may follow. For EXECS under
                // production 1 FIRST is empty, so the choice rests on FOLLOW(EXECS) alone; "end"
                // is in it, and that cell gets 1.
                if (vanishes) select.insert(follow[a].begin(), follow[a].end());
                for (int t : select)
                    cells[static_cast<std::size_t>(nonterminalIndex(a))]
                         [static_cast<std::size_t>(t)]
                             .insert(p);
            }
    }
};

// Column 0 is given a name of its own because the end of input is not one of the terminals.
std::string cellName(std::size_t row, std::size_t column) {
    return std::string(NonterminalNames[row]) + " with \"" +
           (column == EndOfInput ? std::string("(end)") : std::string(TerminalNames[column])) +
           "\"";
}

}  // namespace

TEST(GrammarTables, ParseTableIsTheLl1TableExceptTwoCells) {
    Ll1 ll1;
    const std::size_t elseRow = static_cast<std::size_t>(nonterminalIndex("ELSE"));
    const std::size_t relRow = static_cast<std::size_t>(nonterminalIndex("REL_EXPR"));
    const std::size_t semicolon = static_cast<std::size_t>(terminalIndex(";"));
    const std::size_t open = static_cast<std::size_t>(terminalIndex("("));

    // The departures really are departures: the construction has nothing for the first and
    // production 46 for the second.
    EXPECT_TRUE(ll1.cells[elseRow][semicolon].empty());
    EXPECT_EQ(ll1.cells[relRow][open], std::set<int>{46});

    // Counts the stored cells, not the expected ones, so it checks the table apart from the
    // comparison.
    int nonZero = 0;
    for (std::size_t row = 1; row <= NonterminalCount; ++row)
        for (std::size_t column = 0; column <= TerminalCount; ++column) {
            const std::set<int>& built = ll1.cells[row][column];
            EXPECT_LE(built.size(), 1u) << "conflict at " << cellName(row, column);
            // 0 stands for no production. On a conflict this takes the lowest number, and the
            // check above has already reported the cell.
            int expected = built.empty() ? 0 : *built.begin();
            // The two departures replace the built value: ELSE with ";" is stored as 1, the empty
            // side, and REL_EXPR with "(" as 0, which lookupProduction() answers with "error".
            if (row == elseRow && column == semicolon) expected = 1;
            if (row == relRow && column == open) expected = 0;
            EXPECT_EQ(ParseTable[row][column], expected) << cellName(row, column);
            nonZero += ParseTable[row][column] != 0;
        }
    // One departure adds an entry and the other removes one, so the construction itself fills 96
    // cells as well.
    EXPECT_EQ(nonZero, 96);
    for (std::size_t column = 0; column <= TerminalCount; ++column)
        EXPECT_EQ(ParseTable[0][column], 0) << "row 0 is unused";
}

// Turns the analysis's set into the form Ll1 uses, bit 0 for the end of input included, so that
// the two compare with ==.
std::set<int> membersOf(const LookaheadSet& set) {
    std::set<int> members;
    for (int t = 0; t <= TerminalCount; ++t)
        if (set.test(static_cast<std::size_t>(t))) members.insert(t);
    return members;
}

// The analysis reads the left-hand sides off the table; this test's construction has them
// written down. Everything else must then come out the same.
TEST(GrammarTables, AnalysisEqualsTheConstructionAboveAndFindsTheTwoCells) {
    Ll1 ll1;
    const GrammarAnalysis& g = grammarAnalysis();
    for (int p = 1; p <= ProductionCount; ++p) {
        std::vector<std::string> sides;
        for (int n : g.leftSides[static_cast<std::size_t>(p)])
            sides.emplace_back(NonterminalNames[static_cast<std::size_t>(n)]);
        // Compared as lists, so the order counts too: the analysis must give the twelve left-hand
        // sides of production 1 in the order written in LeftSides.
        EXPECT_EQ(sides, LeftSides.at(p)) << "production " << p;
    }
    EXPECT_EQ(g.leftSides[1].size(), 12u);
    for (int n = 1; n <= NonterminalCount; ++n) {
        std::size_t row = static_cast<std::size_t>(n);
        std::string name(NonterminalNames[row]);
        EXPECT_EQ(g.nullable[row], ll1.nullable[name]) << name;
        EXPECT_EQ(membersOf(g.first[row]), ll1.first[name]) << name;
        EXPECT_EQ(membersOf(g.follow[row]), ll1.follow[name]) << name;
        for (std::size_t column = 0; column <= TerminalCount; ++column) {
            const std::vector<int>& built = g.built[row][column];
            // Converted to a set because Ll1 keeps no order within a cell.
            EXPECT_EQ(std::set<int>(built.begin(), built.end()), ll1.cells[row][column])
                << cellName(row, column);
        }
    }
    // ASSERT rather than EXPECT: the lines below index both entries and must not run when there
    // are fewer.
    ASSERT_EQ(g.differences.size(), 2u);
    const CellDifference& extra = g.differences[0];
    EXPECT_EQ(cellName(static_cast<std::size_t>(extra.nonterminal),
                       static_cast<std::size_t>(extra.terminal)),
              "ELSE with \";\"");
    EXPECT_EQ(extra.stored, 1);
    EXPECT_EQ(extra.built, 0);
    const CellDifference& missing = g.differences[1];
    EXPECT_EQ(cellName(static_cast<std::size_t>(missing.nonterminal),
                       static_cast<std::size_t>(missing.terminal)),
              "REL_EXPR with \"(\"");
    EXPECT_EQ(missing.stored, 0);
    EXPECT_EQ(missing.built, 46);
}

TEST(GrammarTables, EverySymbolIsANameAnActionOrEpsilon) {
    std::set<std::string> actionsUsed;
    for (int p = 1; p <= ProductionCount; ++p) {
        std::string_view text = Productions[static_cast<std::size_t>(p)];
        SCOPED_TRACE("production " + std::to_string(p) + ": \"" + std::string(text) + "\"");
        // Single blanks between the symbols; production 14 alone ends with one.
        EXPECT_EQ(text.find("  "), std::string_view::npos);
        // front() and back() need a text that is not empty; an empty side is spelled "Epsilon", so
        // each production has at least one symbol.
        EXPECT_NE(text.front(), ' ');
        EXPECT_EQ(text.back() == ' ', p == 14);
        for (const std::string& w : wordsOf(text)) {
            switch (symbolKind(w)) {
            case SymbolKind::Nonterminal:
                // symbolKind() calls "Epsilon" a nonterminal although it has no row, so it is let
                // through only where it is the whole right-hand side.
                EXPECT_TRUE(isNonterminal(w) || (w == "Epsilon" && text == "Epsilon")) << w;
                break;
            case SymbolKind::LiteralTerminal:
            case SymbolKind::TokenClass: EXPECT_TRUE(isTerminal(w)) << w; break;
            case SymbolKind::Action:
                EXPECT_TRUE(Actions.count(w)) << w;
                actionsUsed.insert(w);
                break;
            }
        }
    }
    // Together with the check in the loop this works both ways: an action missing from the list
    // fails above, and one listed but used by no production fails here.
    EXPECT_EQ(actionsUsed, Actions);
}

// Looking each name up must give back its own position. If a name stood in a list twice, both
// places would get the same index and one of them would fail.
TEST(GrammarTables, NamesAreUniqueAndNoTerminalIsANonterminal) {
    for (int t = 1; t <= TerminalCount; ++t) {
        std::string name(TerminalNames[static_cast<std::size_t>(t)]);
        EXPECT_EQ(terminalIndex(name), t) << name;
        EXPECT_NE(symbolKind(name), SymbolKind::Nonterminal) << name;
        EXPECT_NE(symbolKind(name), SymbolKind::Action) << name;
    }
    for (int n = 1; n <= NonterminalCount; ++n) {
        std::string name(NonterminalNames[static_cast<std::size_t>(n)]);
        EXPECT_EQ(nonterminalIndex(name), n) << name;
        EXPECT_EQ(symbolKind(name), SymbolKind::Nonterminal) << name;
    }
}

// Three kinds of answer are told apart: the production's text as stored, trailing blank included;
// "error" for an empty cell; and "range_error" when either name has no row or column. "Q" with "="
// is an error, as "=" has a column, while "INTEGER" has none because case counts.
TEST(GrammarTables, LookupProduction) {
    struct Case {
        const char* nonterminal;
        const char* terminal;
        const char* result;
    };
    // clang-format off
    const Case cases[] = {
        {"PROGRAM", "program", "program _identifier ; DECLS begin EXECS end {endquad} ."},
        {"PROGRAM", "_identifier", "error"},
        {"EXECS", "end", "Epsilon"},
        {"Epsilon", "program", "range_error"},
        {"Epsilon", "_identifier", "range_error"},
        {"Epsilon", ";", "range_error"},
        {"STMT", "_endfile", "range_error"},
        {"program", "program", "range_error"},
        {"Q", "_relop", "Epsilon"},
        {"Q", "=", "error"},
        {"REL_EXPR", "(", "error"},
        {"ELSE", ";", "Epsilon"},
        {"VAR_SPEC", "integer", "integer {integer} ; "},
        {"VAR_SPEC", "INTEGER", "range_error"},
        {"IO_SUBSCRIPT", "_number", "{push} {push} {integerlit} {pushaddr} _number"},
        {"STMT", "{", "range_error"},   // a comment's lexeme
        {"STMT", " ", "range_error"},   // what the field holds at the end of the text
        {"", "program", "range_error"},
    };
    // clang-format on
    for (const Case& c : cases)
        EXPECT_EQ(lookupProduction(c.nonterminal, c.terminal), c.result)
            << c.nonterminal << " with \"" << c.terminal << "\"";
}

// The kind does not depend on the name being in the grammar: "Z" has no row yet counts as a
// nonterminal, and a lone "{" counts as an action. A caller that needs a real symbol must check
// the index as well.
TEST(GrammarTables, SymbolKind) {
    struct Case {
        const char* symbol;
        SymbolKind kind;
    };
    // clang-format off
    const Case cases[] = {
        {"Epsilon", SymbolKind::Nonterminal},       {"E", SymbolKind::Nonterminal},
        {"Z", SymbolKind::Nonterminal},             {"error", SymbolKind::LiteralTerminal},
        {"range_error", SymbolKind::LiteralTerminal}, {":=", SymbolKind::LiteralTerminal},
        {"begin", SymbolKind::LiteralTerminal},     {"@", SymbolKind::LiteralTerminal},
        {"[", SymbolKind::LiteralTerminal},         {"1", SymbolKind::LiteralTerminal},
        {"\xC4", SymbolKind::LiteralTerminal},      {"_endfile", SymbolKind::TokenClass},
        {"{endquad}", SymbolKind::Action},          {"{", SymbolKind::Action},
    };
    // clang-format on
    for (const Case& c : cases) EXPECT_EQ(symbolKind(c.symbol), c.kind) << c.symbol;
}

TEST(GrammarTables, IndexLookup) {
    // The name is a std::string because two of the cases are built by concatenation.
    struct Case {
        std::string name;
        int nonterminal;
        int terminal;
    };
    // A name must match whole: a trailing blank, another case or extra characters after a valid
    // name all give the two indices past the end, 35 and 37.
    const Case cases[] = {
        {"PROGRAM", 1, 37},
        {"IO_SUBSCRIPT", 34, 37},
        {"program", 35, 1},
        {"_relop", 35, 36},
        {"Epsilon", 35, 37},
        {"_endfile", 35, 37},
        {"", 35, 37},
        {"PROGRAM ", 35, 37},
        {"Program", 35, 37},
        {"MORE_CONST_DECLS" + std::string(15, '_'), 35, 37},  // 31 characters
        {"_identifier" + std::string(20, 'x'), 35, 37},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(nonterminalIndex(c.name), c.nonterminal) << '"' << c.name << '"';
        EXPECT_EQ(terminalIndex(c.name), c.terminal) << '"' << c.name << '"';
    }
}

namespace {

// A set as the help page and quillonc grammar write it: the names in column order.
std::string namesOf(const LookaheadSet& set) {
    // The end comes first, as column 0 does, and a blank goes in only between names: columns 0 and
    // 1 give "(end) program". An empty set gives an empty text, and so an empty table cell on the
    // page.
    std::string text;
    if (set.test(EndOfInputColumn)) text = "(end)";
    for (int t = 1; t <= TerminalCount; ++t)
        if (set.test(static_cast<std::size_t>(t)))
            text +=
                (text.empty() ? "" : " ") + std::string(TerminalNames[static_cast<std::size_t>(t)]);
    return text;
}

}  // namespace

// The help page on how the compiler works gives every nonterminal's row as the analysis does.
TEST(GrammarTables, TheHelpPageStatesTheAnalysis) {
    std::string page = readFile(std::string(QUILLON_SOURCE_DIR) + "/resources/compiler.html");
    const GrammarAnalysis& g = grammarAnalysis();
    for (int n = 1; n <= NonterminalCount; ++n) {
        auto i = static_cast<std::size_t>(n);
        // The row is built as one exact string, so the page must match it in markup and spacing as
        // well as in content.
        std::string row = "<tr class=\"ff\"><td>" + std::string(NonterminalNames[i]) + "</td><td>" +
                          (g.nullable[i] ? "yes" : "no") + "</td><td>" + namesOf(g.first[i]) +
                          "</td><td>" + namesOf(g.follow[i]) + "</td></tr>";
        // Only the presence of each row is checked, not the order of the rows or whether the page
        // has others.
        EXPECT_NE(page.find(row), std::string::npos) << row;
    }
}
