#include "scanner.h"

#include <array>

#include "ascii_case.h"
#include "next_state_table.h"
#include "quoted_input.h"
#include "source_reader.h"

namespace {

// state                       class             gives back
// clang-format off
constexpr std::array<Acceptance, ScannerStates> Accepting = {{
    /* 0  between tokens */    {nullptr,         false},
    /* 1  inside a number */   {nullptr,         false},
    /* 2  number ended */      {"_number",       true},
    /* 3  inside a word */     {nullptr,         false},
    /* 4  word ended */        {"_identifier",   true},
    /* 5  after ":" */         {nullptr,         false},
    /* 6  ":=" */              {"_asgnop",       false},
    /* 7  ":" alone */         {"_colon",        true},
    /* 8  arithmetic op */     {"_mathop",       false},
    /* 9  relop complete */    {"_relop",        false},
    /* 10 after ">" */         {nullptr,         false},
    /* 11 after "<" */         {nullptr,         false},
    /* 12 "<" or ">" alone */  {"_relop",        true},
    /* 13 punctuation */       {"_punct",        false},
    /* 14 inside a comment */  {nullptr,         false},
    /* 15 comment ended */     {"_comment",      false},
    /* 16 inside a string */   {nullptr,         false},
    /* 17 string ended */      {"_string",       false},
    /* 18 end of the text */   {"_endfile",      false},
}};
// clang-format on

constexpr int StartState = 0;
constexpr int CommentState = 14;
constexpr int WordEndedState = 4;
constexpr int StringEndedState = 17;
constexpr int EndOfTextState = 18;

bool textHasClosingBrace(const SourcePane& source) {
    for (int i = 0, n = source.textLength(); i < n; ++i)
        if (source.charAt(i) == '}') return true;
    return false;
}

// Where the token just accepted stands; one that went round the end of the text reaches to it.
SourceRange acceptedRange(const Workspace& ws, int state, bool givesBack) {
    int end = ws.hidden.lastCharPosition;
    if (!givesBack && state != EndOfTextState)
        end += ws.registers.lastChar == LineBreakCode ? 2 : 1;
    if (ws.hidden.lastCharPosition < ws.hidden.tokenStart) end = ws.source.textLength();
    return {ws.hidden.tokenStart, end};
}

void accept(Workspace& ws, int state, const Acceptance& acceptance) {
    ws.sideLists.tokenRanges.push_back(acceptedRange(ws, state, acceptance.givesBack));
    addStateLine(ws, state, acceptance.className);
    ws.registers.scanState = markTokenBoundary(ws);
    ws.registers.lastTokenClass = acceptance.className;
    if (acceptance.givesBack) {
        ws.registers.pushbackPending = true;
        if (state == WordEndedState)
            ws.lexeme.setLexemeText(asciiLowerCase(ws.lexeme.lexemeText()));
        ws.lexeme.dropLexemeChar();
    }
    if (state == EndOfTextState)
        pushText(ws.tokenHistory, "_endfile: ^Z");
    else
        pushText(ws.tokenHistory, ws.registers.lastTokenClass + ": " + ws.lexeme.lexemeText());
}

// A name or string longer than the Lexeme field holds loses its end without a sign in the
// panes. length: the characters read for the token, its quotes and the one given back included.
void warnIfCut(Workspace& ws, int state, std::size_t length) {
    if (state != WordEndedState && state != StringEndedState) return;
    std::string kept = ws.lexeme.lexemeText();
    bool name = state == WordEndedState;
    std::size_t read = name ? length - 1 : length - 2;
    std::size_t held = name ? kept.size() : kept.size() - (kept.ends_with('\'') ? 2 : 1);
    if (read > held)
        addScannerWarning(ws, currentToken(ws),
                          std::string(name ? "the name is " : "the string is ") +
                              std::to_string(read) + " characters long; only its first " +
                              std::to_string(held) + " are kept");
}

// A character that leads from the start state back to it begins no token: the automaton
// passes over it as over a blank, and "my_var" reads as "my" and "var".
void warnIfPassedOver(Workspace& ws, int code) {
    if (code == LineBreakCode || code == ' ' || code == '\t') return;
    int at = ws.hidden.lastCharPosition;
    addScannerWarning(ws, {at, at + 1},
                      "the character " + quotedInput(std::string(1, static_cast<char>(code))) +
                          " is passed over: no token begins with it");
}

// A comment that meets the end of the text either ends there (no "}" anywhere) or goes round
// to the start of the text and swallows what stands before its "}".
void warnCommentAtEnd(Workspace& ws, bool goesRound) {
    addScannerWarning(
        ws, {ws.hidden.tokenStart, ws.source.textLength()},
        goesRound ? "the comment has no \"}\" after it, so it goes round the end of the text"
                  : "the comment is never closed by a \"}\", so it runs to the end of the "
                    "text");
}

}  // namespace

void scanStep(Workspace& ws) {
    ws.lexeme.clearLexeme();
    std::size_t length = 0;
    for (;;) {
        int state = ws.registers.scanState;
        const Acceptance& acceptance = Accepting[static_cast<std::size_t>(state)];
        if (acceptance.className) {
            accept(ws, state, acceptance);
            warnIfCut(ws, state, length);
            return;
        }
        addStateLine(ws, state, {});
        int c = nextChar(ws);
        length = state == StartState ? 1 : length + 1;
        if (state == StartState) {
            ws.lexeme.clearLexeme();
            ws.lexeme.appendLexemeChar(c);
            ws.hidden.tokenStart = ws.hidden.lastCharPosition;
            ws.registers.scanState = nextState(state, c);
            if (ws.registers.scanState == StartState) warnIfPassedOver(ws, c);
        } else if (state == CommentState) {
            bool canClose = c != EndOfTextCode || textHasClosingBrace(ws.source);
            if (c == EndOfTextCode) warnCommentAtEnd(ws, canClose);
            // A comment with no "}" anywhere in the text would wait forever: end it with the text.
            if (!canClose) {
                ws.registers.scanState = EndOfTextState;
                ws.lexeme.setLexemeText(" ");
            } else {
                ws.registers.scanState = nextState(state, c);
            }
        } else {
            ws.lexeme.appendLexemeChar(c);
            ws.registers.scanState = nextState(state, c);
        }
    }
}

void addStateLine(Workspace& ws, int state, std::string_view className) {
    std::string line = std::to_string(state);
    if (!className.empty()) {
        line += ": ";
        line += className;
    }
    pushText(ws.states, line);
}

std::string_view acceptedClassName(int state) {
    const char* name = Accepting[static_cast<std::size_t>(state)].className;
    return name ? name : std::string_view();
}

bool isKeyword(std::string_view text) {
    for (std::string_view keyword : Keywords)
        if (text == keyword) return true;
    return false;
}

std::optional<SourceRange> tokenBefore(const Workspace& ws, SourceRange token) {
    const std::vector<SourceRange>& ranges = ws.sideLists.tokenRanges;
    int i = static_cast<int>(ranges.size()) - 1;
    while (i >= 0 && ranges[static_cast<std::size_t>(i)] != token) --i;
    while (--i >= 0) {
        const std::string* line = ws.tokenHistory.lineAt(i);
        if (!line || !line->starts_with("_comment: ")) return ranges[static_cast<std::size_t>(i)];
    }
    return std::nullopt;
}

std::string tokenClassOf(const Workspace& ws) { return tokenClassOfLexeme(ws.lexeme.lexemeText()); }

std::string tokenClassOfLexeme(const std::string& text) {
    if (text.empty()) return "_endfile";
    char first = text[0];
    if ((first >= 'A' && first <= 'Z') || (first >= 'a' && first <= 'z'))
        return isKeyword(text) ? text : "_identifier";
    if (first >= '0' && first <= '9') return "_number";
    if (first == '=' || first == '<' || first == '>') return "_relop";
    if (first == '\'') return "_string";
    return text;
}

const Acceptance& acceptanceOf(int state) { return Accepting[static_cast<std::size_t>(state)]; }
