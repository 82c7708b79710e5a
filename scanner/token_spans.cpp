/*
 * Runs the scanner's table over a piece of text and collects a span for each accepted token.
 * scanText drives the automaton and returns to the start state after each token; classOf turns an
 * accepted word into its keyword. When the text ends inside a token, classAhead decides whether
 * its class is already certain. The state left at the end can be passed to the next call, which
 * then carries on inside the same token.
 */
#include "token_spans.h"

#include "ascii_case.h"
#include "next_state_table.h"
#include "scanner.h"

namespace {

constexpr int StartState = 0;

std::string classOf(const Acceptance& acceptance, std::string_view text) {
    std::string name = acceptance.className;
    if (name != "_identifier") return name;
    // Keywords match in any letter case: "While" gets the class "while".
    std::string word = asciiLowerCase(std::string(text));
    return isKeyword(word) ? word : name;
}

// The one class that every path through the table from `state` accepts; empty when there
// are several, or none.
std::string classAhead(int state) {
    std::vector<bool> seen(ScannerStates, false);
    std::vector<int> open = {state};
    std::string found;
    while (!open.empty()) {
        int s = open.back();
        open.pop_back();
        // The table has cycles, such as a state that loops inside a comment, so the search ends
        // only because a state is expanded once.
        if (seen[static_cast<std::size_t>(s)]) continue;
        seen[static_cast<std::size_t>(s)] = true;
        if (const char* name = acceptanceOf(s).className) {
            if (!found.empty() && found != name) return {};
            found = name;
            continue;
        }
        for (int code = 0; code < TableColumns; ++code) open.push_back(nextState(s, code));
    }
    return found;
}

}  // namespace

ScannedText scanText(std::string_view text, int state) {
    ScannedText scanned;
    const int length = static_cast<int>(text.size());
    int start = 0;
    int i = 0;
    for (;;) {
        const Acceptance& acceptance = acceptanceOf(state);
        if (acceptance.className) {
            // With givesBack the last character read belongs to what follows. If "+" ends the word
            // in "ab+" this way, i is 3 and end is 2, and the "+" is read again from the start
            // state.
            int end = acceptance.givesBack ? i - 1 : i;
            std::string_view lexeme =
                text.substr(static_cast<std::size_t>(start), static_cast<std::size_t>(end - start));
            scanned.tokens.push_back({start, end - start, classOf(acceptance, lexeme)});
            i = end;
            state = StartState;
            continue;
        }
        if (i >= length) {
            // A text that is empty while the state is inside a comment still yields a span, of
            // length 0.
            std::string ahead = state == StartState ? std::string() : classAhead(state);
            if (!ahead.empty())
                scanned.tokens.push_back({start, length - start,
                                          classOf({ahead.c_str(), false},
                                                  text.substr(static_cast<std::size_t>(start)))});
            break;
        }
        // Characters that leave the automaton in the start state move start along, so they stay
        // out of the span. A token carried over from an earlier text keeps start at 0.
        if (state == StartState) start = i;
        state = nextState(state, static_cast<unsigned char>(text[static_cast<std::size_t>(i)]));
        ++i;
    }
    scanned.endState = state;
    return scanned;
}
