#pragma once
// What the compiler tells the student beyond a box's text: where a run failed and why, and the
// warnings of a compilation that succeeded. The core keeps them as data so that every front end
// (the window's box and marks, quillonc's lines) words them the same way.

#include <string>
#include <string_view>
#include <vector>

#include "host.h"
#include "quoted_input.h"

// A piece of the source text, [start, end) in SourcePane positions (CR LF counts two).
struct SourceRange {
    int start = 0;
    int end = 0;
    bool operator==(const SourceRange&) const = default;
};

struct LineColumn {
    int line = 1;    // 1-based
    int column = 1;  // 1-based, in characters of the line
    bool operator==(const LineColumn&) const = default;
};
LineColumn lineColumnAt(const SourcePane& source, int position);

struct FailureReport {
    std::string message;  // the box text
    SourceRange token;    // the token at fault: the lookahead, or the duplicate name
    LineColumn place;     // of token.start
    // Parse errors: the terminals that could have come, as the grammar names them, in column
    // order; the token found, in words; whether ";" could have come before a token that begins
    // a later line (token is then the place right after the last token before it).
    std::vector<std::string> expected;
    std::string found;
    bool semicolonMissing = false;
    std::string name;    // action failures: the name at fault, quoted; may be empty
    std::string hint;    // a sentence more: a near-missed keyword, an unclosed comment...
    std::string detail;  // the box's informative text: all of the above in words
    bool operator==(const FailureReport&) const = default;
};

// The box's informative text, "Line 5, column 1: expected ...": token classes in words with
// examples ("a relational operator (=, <, >, <=, >=, <>)").
std::string failureDetail(const FailureReport& report);
// One line after the place, "Parse Error: expected ...": token classes in words alone.
std::string failureSummary(const FailureReport& report);

struct Warning {
    SourceRange token;  // the token the warning is about
    LineColumn place;
    std::string text;          // "\"99999\" is above 32767 and becomes -31073"
    bool fromScanner = false;  // kept through a failure of the run, whose error it may explain
    bool operator==(const Warning&) const = default;
};

// The "Compile Successful" box's informative text: the warnings in source order, or empty.
std::string warningsDetail(const std::vector<Warning>& warnings);

// "\"then\", \"do\" or \";\"": the items joined as a sentence joins them.
std::string listOfAlternatives(const std::vector<std::string>& items);
