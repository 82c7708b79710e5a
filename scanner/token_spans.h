#pragma once
// A text as the scanner sees it, for colouring the editor: the scanner's own automaton (the
// next-state table and its accepting states) run over a piece of text, giving each token's
// class and place. Nothing of the Workspace is read or changed.

#include <string>
#include <string_view>
#include <vector>

struct TokenSpan {
    int start;  // in the text given
    int length;
    std::string tokenClass;  // the terminal's name: "_number", "_comment", or a keyword itself
};

struct ScannedText {
    std::vector<TokenSpan> tokens;
    int endState;  // where the automaton stood when the text ran out: a comment or string goes on
};

// Starts in `state` (the endState of the text before, or the start state 0). A token cut off
// by the end of the text is given up to there with the class its state leads to, when every
// way on through the table leads to that one class (a comment, a string, a word); else not at
// all.
ScannedText scanText(std::string_view text, int state = 0);
