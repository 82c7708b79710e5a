#include "next_state_table.h"

#include <string_view>

namespace {

// One row of the description: in `state`, every code of `codes` leads to `next`. A row with
// empty codes sets the state's default for all codes; later rows override earlier ones.
struct Transition {
    int state;
    std::string_view codes;
    int next;
};

constexpr std::string_view Letters = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
constexpr std::string_view Digits = "0123456789";
constexpr std::string_view Alnum = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
constexpr std::string_view EndOfText = "\x1a";

// state  codes                 next     // meaning of the target
// clang-format off
constexpr Transition Transitions[] = {
    {0,  Letters,       3},   // a word begins
    {0,  Digits,        1},   // a number begins
    {0,  "(),.;[]",     13},  // punctuation
    {0,  "*+-/",        8},   // arithmetic operator
    {0,  "'",           16},  // a string begins
    {0,  ":",           5},   // ":" or ":="
    {0,  "<",           11},  // "<", "<=" or "<>"
    {0,  "=",           9},   // "="
    {0,  ">",           10},  // ">" or ">="
    {0,  "{",           14},  // a comment begins
    {0,  EndOfText,     18},  // end of the text
    {1,  {},            2},   // a number has ended
    {1,  Digits,        1},
    {3,  {},            4},   // a word has ended
    {3,  Alnum,         3},
    {5,  {},            7},   // ":" alone
    {5,  "=",           6},   // ":="
    {10, {},            12},  // ">" alone
    {10, "=",           9},   // ">="
    {11, {},            12},  // "<" alone
    {11, "=>",          9},   // "<=" or "<>"
    {14, {},            14},  // inside a comment
    {14, "}",           15},  // the comment has ended
    {16, {},            16},  // inside a string
    {16, "'",           17},  // the string has ended
};
// clang-format on

constexpr std::array<NextStateRow, ScannerStates> buildTable() {
    std::array<NextStateRow, ScannerStates> table{};
    for (const Transition& t : Transitions) {
        auto& row = table[static_cast<std::size_t>(t.state)];
        if (t.codes.empty()) {
            row.fill(static_cast<std::uint8_t>(t.next));
        } else {
            for (char c : t.codes)
                row[static_cast<unsigned char>(c)] = static_cast<std::uint8_t>(t.next);
        }
    }
    return table;
}

}  // namespace

constexpr std::array<NextStateRow, ScannerStates> NextStateTable = buildTable();

static_assert(NextStateTable[0]['a'] == 3 && NextStateTable[0][26] == 18);
static_assert(NextStateTable[1]['x'] == 2 && NextStateTable[14][26] == 14);

int nextState(int state, int code) {
    int column = code < TableColumns ? code : NeutralColumn;
    return NextStateTable[static_cast<std::size_t>(state)][static_cast<std::size_t>(column)];
}
