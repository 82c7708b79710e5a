#pragma once
// The scanner: runs the automaton one character per step until it accepts a token, leaving
// the token's text in the Lexeme field and its class in lastTokenClass.

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "workspace.h"

void scanStep(Workspace& ws);
void addStateLine(Workspace& ws, int state, std::string_view className);
std::string tokenClassOf(const Workspace& ws);            // the terminal name of the current token
std::string tokenClassOfLexeme(const std::string& text);  // the same, of a Lexeme's text
bool isKeyword(std::string_view text);
// The token accepted before `token` in this run, past the comments between; none at the first.
std::optional<SourceRange> tokenBefore(const Workspace& ws, SourceRange token);
// The class an accepting state accepts; empty for a reading state.
std::string_view acceptedClassName(int state);

// The class each accepting state of the automaton accepts, and whether it gives its last
// character back.
struct Acceptance {
    const char* className;  // nullptr: not an accepting state
    bool givesBack;
};
const Acceptance& acceptanceOf(int state);

// The words that scan as keywords rather than as names: the only place they are listed.
inline constexpr std::array<std::string_view, 18> Keywords = {
    "program", "begin",   "end", "const", "var",  "integer", "array", "of", "readln",
    "write",   "writeln", "if",  "then",  "else", "endif",   "while", "do", "enddo"};
