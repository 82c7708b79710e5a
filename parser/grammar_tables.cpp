/*
 * Holds the grammar as constant tables and answers lookups by symbol name. The position of a name
 * in its array is its row or column in ParseTable, so reordering the names renumbers the table,
 * which is filled from Entries by name at compile time. An unknown name gets an index one past the
 * end, which has to be tested before it is used on a table. In a cell, 0 stands for no production.
 */
#include "grammar_tables.h"

namespace {

// The longest name in the tables, MORE_CONST_DECLS, has 16 characters; a new one of more than 30
// would not be found even if listed.
constexpr std::size_t MaxNameLength = 30;  // longer texts are never found

// Searches from index 1, so an empty name does not match the blank entry at 0. A miss gives N, the
// array's size: 37 for the terminals, which is TerminalCount + 1, so callers test for an index
// greater than the count.
template <std::size_t N>
constexpr int indexIn(const std::array<std::string_view, N>& names, std::string_view name) {
    if (name.size() <= MaxNameLength)
        for (std::size_t i = 1; i < N; ++i)
            if (names[i] == name) return static_cast<int>(i);
    return static_cast<int>(N);
}

}  // namespace

// ORDER TERMINALS: the columns of ParseTable
// clang-format off
constexpr std::array<std::string_view, TerminalCount + 1> TerminalNames = {
    "",
    "program", "begin", "end", "const", "var", "integer", "array", "of",       // 1-8
    "readln", "write", "writeln", "if", "then", "else", "endif", "while",      // 9-16
    "do", "enddo", ";", ".", "=", ":", ",", "[",                               // 17-24
    "]", ":=", "+", "-", "*", "/", "(", ")",                                   // 25-32
    "_identifier", "_number", "_string", "_relop",                             // 33-36
};
// clang-format on

// ORDER NONTERMINALS: the rows of ParseTable
// clang-format off
constexpr std::array<std::string_view, NonterminalCount + 1> NonterminalNames = {
    "",
    "PROGRAM", "DECLS", "CONST_SEC", "CONST_DECLS", "MORE_CONST_DECLS",        // 1-5
    "CONST_DECL", "VAR_SEC", "VAR_DECLS", "MORE_VAR_DECLS", "VAR_DECL",        // 6-10
    "VAR_LIST", "MORE_IDS", "VAR_SPEC", "EXECS", "STMT",                       // 11-15
    "ASGN_STMT", "E", "Q", "T", "R",                                           // 16-20
    "F", "READ_STMT", "WRITE_STMT", "WRITELN_STMT", "WRITELN_CHOICE",          // 21-25
    "WRITE_LIST", "ARRAY_CELL", "SUBSCRIPT", "IF_STMT", "ELSE",                // 26-30
    "WHILE_STMT", "REL_EXPR", "IO_ARRAY_CELL", "IO_SUBSCRIPT",                 // 31-34
};
// clang-format on

// The right-hand sides; the comment names the nonterminals that select each one.
// clang-format off
constexpr std::array<std::string_view, ProductionCount + 1> Productions = {
    "",
    /* 1  (the empty side) */ "Epsilon",
    /* 2  PROGRAM */          "program _identifier ; DECLS begin EXECS end {endquad} .",
    /* 3  DECLS */            "CONST_SEC VAR_SEC",
    /* 4  CONST_SEC */        "const CONST_DECLS",
    /* 5  CONST_DECLS */      "CONST_DECL MORE_CONST_DECLS",
    /* 6  MORE_CONST_DECLS */ "CONST_DECL MORE_CONST_DECLS",
    /* 7  CONST_DECL */       "{push} _identifier = {push} _number {const} ;",
    /* 8  VAR_SEC */          "var VAR_DECLS",
    /* 9  VAR_DECLS */        "VAR_DECL MORE_VAR_DECLS",
    /* 10 MORE_VAR_DECLS */   "VAR_DECL MORE_VAR_DECLS",
    /* 11 VAR_DECL */         "VAR_LIST : VAR_SPEC",
    /* 12 VAR_LIST */         "{push} _identifier MORE_IDS",
    /* 13 MORE_IDS */         ", {push} _identifier MORE_IDS",
    /* 14 VAR_SPEC */         "integer {integer} ; ",
    /* 15 VAR_SPEC */         "array [ {push} _number ] of integer {array} ;",
    /* 16 EXECS */            "STMT EXECS",
    /* 17 STMT */             "ASGN_STMT",
    /* 18 STMT */             "READ_STMT",
    /* 19 STMT */             "WRITE_STMT",
    /* 20 STMT */             "WRITELN_STMT",
    /* 21 STMT */             "IF_STMT",
    /* 22 STMT */             "WHILE_STMT",
    /* 23 ASGN_STMT */        "{pushaddr} _identifier {push} := E {asgn} ;",
    /* 24 E */                "T Q",
    /* 25 Q */                "{push} + T {mathquad} Q",
    /* 26 Q */                "{push} - T {mathquad} Q",
    /* 27 T */                "F R",
    /* 28 R */                "{push} * F {mathquad} R",
    /* 29 R */                "{push} / F {mathquad} R",
    /* 30 F */                "{push} {push} {integerlit} {pushaddr} _number",
    /* 31 F */                "{pushaddr} _identifier ARRAY_CELL",
    /* 32 F */                "( E )",
    /* 33 READ_STMT */        "{push} readln ( {pushaddr} _identifier {pushone} IO_ARRAY_CELL ) {ioquad} ;",
    /* 34 WRITE_STMT */       "{push} write ( WRITE_LIST ) {ioquad} ;",
    /* 35 WRITELN_STMT */     "{push} writeln WRITELN_CHOICE {ioquad} ;",
    /* 36 WRITELN_CHOICE */   "( WRITE_LIST )",
    /* 37 WRITE_LIST */       "{push} {push} {integerlit} {pushaddr} _number {pushone}",
    /* 38 WRITE_LIST */       "{string} _string",
    /* 39 WRITE_LIST */       "{pushaddr} _identifier {pushone} IO_ARRAY_CELL",
    /* 40 ARRAY_CELL */       "[ SUBSCRIPT {subscript} ]",
    /* 41 SUBSCRIPT */        "{pushaddr} _identifier",
    /* 42 SUBSCRIPT */        "{push} {push} {integerlit} {pushaddr} _number",
    /* 43 IF_STMT */          "if {pushquad} REL_EXPR {pushminusone} {condquad} then EXECS ELSE endif {backpatch} ;",
    /* 44 ELSE */             "{pushminusone} {gotoquad} {backpatch} {pushpriorquad} else EXECS",
    /* 45 WHILE_STMT */       "while {pushquad} {pushquad} REL_EXPR {pushminusone} {condquad} do EXECS {gotoquad} {backpatch} enddo ;",
    /* 46 REL_EXPR */         "E {push} _relop E",
    /* 47 IO_ARRAY_CELL */    "[ {pop} IO_SUBSCRIPT {pushtwo} ]",
    /* 48 IO_SUBSCRIPT */     "{pushaddr} _identifier",
    /* 49 IO_SUBSCRIPT */     "{push} {push} {integerlit} {pushaddr} _number",
};
// clang-format on

namespace {

// One cell of the table, given by names so that it does not depend on the order of the rows and
// columns.
struct Entry {
    std::string_view nonterminal;
    std::string_view terminal;
    // An index into Productions; a byte is enough while there are no more than 255 of them.
    std::uint8_t production;
};

// The non-empty cells of the parse table, row by row. Two cells depart from the usual LL(1)
// construction: ELSE selects the empty side for ";" too, and REL_EXPR has nothing for "(".
// clang-format off
constexpr Entry Entries[] = {
    {"PROGRAM", "program", 2},
    {"DECLS", "begin", 3}, {"DECLS", "const", 3}, {"DECLS", "var", 3},
    {"CONST_SEC", "begin", 1}, {"CONST_SEC", "const", 4}, {"CONST_SEC", "var", 1},
    {"CONST_DECLS", "_identifier", 5},
    {"MORE_CONST_DECLS", "begin", 1}, {"MORE_CONST_DECLS", "var", 1},
    {"MORE_CONST_DECLS", "_identifier", 6},
    {"CONST_DECL", "_identifier", 7},
    {"VAR_SEC", "begin", 1}, {"VAR_SEC", "var", 8},
    {"VAR_DECLS", "_identifier", 9},
    {"MORE_VAR_DECLS", "begin", 1}, {"MORE_VAR_DECLS", "_identifier", 10},
    {"VAR_DECL", "_identifier", 11},
    {"VAR_LIST", "_identifier", 12},
    {"MORE_IDS", ":", 1}, {"MORE_IDS", ",", 13},
    {"VAR_SPEC", "integer", 14}, {"VAR_SPEC", "array", 15},
    {"EXECS", "end", 1}, {"EXECS", "readln", 16}, {"EXECS", "write", 16},
    {"EXECS", "writeln", 16}, {"EXECS", "if", 16}, {"EXECS", "else", 1},
    {"EXECS", "endif", 1}, {"EXECS", "while", 16}, {"EXECS", "enddo", 1},
    {"EXECS", "_identifier", 16},
    {"STMT", "readln", 18}, {"STMT", "write", 19}, {"STMT", "writeln", 20},
    {"STMT", "if", 21}, {"STMT", "while", 22}, {"STMT", "_identifier", 17},
    {"ASGN_STMT", "_identifier", 23},
    {"E", "(", 24}, {"E", "_identifier", 24}, {"E", "_number", 24},
    {"Q", "then", 1}, {"Q", "do", 1}, {"Q", ";", 1}, {"Q", "+", 25}, {"Q", "-", 26},
    {"Q", ")", 1}, {"Q", "_relop", 1},
    {"T", "(", 27}, {"T", "_identifier", 27}, {"T", "_number", 27},
    {"R", "then", 1}, {"R", "do", 1}, {"R", ";", 1}, {"R", "+", 1}, {"R", "-", 1},
    {"R", "*", 28}, {"R", "/", 29}, {"R", ")", 1}, {"R", "_relop", 1},
    {"F", "(", 32}, {"F", "_identifier", 31}, {"F", "_number", 30},
    {"READ_STMT", "readln", 33},
    {"WRITE_STMT", "write", 34},
    {"WRITELN_STMT", "writeln", 35},
    {"WRITELN_CHOICE", ";", 1}, {"WRITELN_CHOICE", "(", 36},
    {"WRITE_LIST", "_identifier", 39}, {"WRITE_LIST", "_number", 37},
    {"WRITE_LIST", "_string", 38},
    {"ARRAY_CELL", "then", 1}, {"ARRAY_CELL", "do", 1}, {"ARRAY_CELL", ";", 1},
    {"ARRAY_CELL", "[", 40}, {"ARRAY_CELL", "+", 1}, {"ARRAY_CELL", "-", 1},
    {"ARRAY_CELL", "*", 1}, {"ARRAY_CELL", "/", 1}, {"ARRAY_CELL", ")", 1},
    {"ARRAY_CELL", "_relop", 1},
    {"SUBSCRIPT", "_identifier", 41}, {"SUBSCRIPT", "_number", 42},
    {"IF_STMT", "if", 43},
    {"ELSE", "else", 44}, {"ELSE", "endif", 1}, {"ELSE", ";", 1},
    {"WHILE_STMT", "while", 45},
    {"REL_EXPR", "_identifier", 46}, {"REL_EXPR", "_number", 46},
    {"IO_ARRAY_CELL", "[", 47}, {"IO_ARRAY_CELL", ")", 1},
    {"IO_SUBSCRIPT", "_identifier", 48}, {"IO_SUBSCRIPT", "_number", 49},
};
// clang-format on
static_assert(std::size(Entries) == 96);

// Turns the named cells into the numbered table: {"DECLS", "const", 3} puts 3 into row 2, column
// 4. The braces after table set all cells to 0 first, so those without an entry mean no
// production. Two entries for one cell would not be reported; the later would stand.
constexpr std::array<ParseTableRow, NonterminalCount + 1> buildParseTable() {
    std::array<ParseTableRow, NonterminalCount + 1> table{};
    for (const Entry& e : Entries) {
        // For an unknown name indexIn gives the array's size, which is just outside the table too,
        // so the .at() below cannot land on a wrong cell.
        auto row = static_cast<std::size_t>(indexIn(NonterminalNames, e.nonterminal));
        auto column = static_cast<std::size_t>(indexIn(TerminalNames, e.terminal));
        table.at(row).at(column) = e.production;  // .at(): a misspelt name fails to compile
    }
    return table;
}

}  // namespace

// Row first, then column. Row 0 and column 0 stay 0, because indexIn never returns 0. As a
// compile-time constant the table is ready before any code runs at start-up.
constexpr std::array<ParseTableRow, NonterminalCount + 1> ParseTable = buildParseTable();

// Decides by the first character alone: "IF_STMT" is a nonterminal, "_number" a token class,
// "{push}" an action, and others such as "if" or ":=" are literal terminals. New symbols must keep
// to this spelling. "Epsilon" counts as a nonterminal here although it has no row, so a caller has
// to sort it out itself.
SymbolKind symbolKind(std::string_view symbol) {
    // Reading symbol[0] of an empty view is undefined, so empty text is given '\0' and ends as a
    // literal terminal.
    char c = symbol.empty() ? '\0' : symbol[0];
    if (c >= 'A' && c <= 'Z') return SymbolKind::Nonterminal;
    if (c == '_') return SymbolKind::TokenClass;
    if (c == '{') return SymbolKind::Action;
    return SymbolKind::LiteralTerminal;
}

// Gives 1 to NonterminalCount, or NonterminalCount + 1 for a text that is no nonterminal,
// "Epsilon" included. The match is exact, capitals and all.
int nonterminalIndex(std::string_view name) { return indexIn(NonterminalNames, name); }

// Token classes are found by their class name only: "_number" gives 34, while a number's own text
// such as "42" gives TerminalCount + 1.
int terminalIndex(std::string_view name) { return indexIn(TerminalNames, name); }

// Gives the production's number, such as 21 for STMT with "if". An empty cell and an unknown name
// both give 0; lookupProduction tells them apart.
int productionFor(std::string_view nonterminal, std::string_view terminal) {
    int row = nonterminalIndex(nonterminal), column = terminalIndex(terminal);
    if (row > NonterminalCount || column > TerminalCount) return 0;
    return ParseTable[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)];
}

// Answers in text: the right-hand side, "error" for an empty cell, or "range_error" when either
// name is unknown. ELSE with ";" gives "Epsilon", REL_EXPR with "(" gives "error".
std::string lookupProduction(std::string_view nonterminal, std::string_view terminal) {
    int n = nonterminalIndex(nonterminal);
    // Both indices are tested before the table is read, since a miss lies one past its last row or
    // column.
    if (n > NonterminalCount) return "range_error";
    int t = terminalIndex(terminal);
    if (t > TerminalCount) return "range_error";
    int p = ParseTable[static_cast<std::size_t>(n)][static_cast<std::size_t>(t)];
    if (p == 0) return "error";
    // The text still holds its actions, such as {push}, and production 14 ends in a blank, which
    // code that splits the result has to allow for.
    return std::string(Productions[static_cast<std::size_t>(p)]);
}
