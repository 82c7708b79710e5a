#pragma once
// The whole working state of the compiler: the nine panes, the Lexeme field, the status
// line, the step mode and the scanner registers. Almost all of it is on show; the compiler
// keeps no hidden copy of its structures.

#include <array>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "diagnostics.h"
#include "host.h"
#include "pane.h"
#include "shared_value.h"

// A one-line text that a view mirrors (the Lexeme field, the status line).
class TextListener {
public:
    virtual ~TextListener() = default;
    virtual void textChanged(const std::string& text) = 0;
};

class LexemeField {
public:
    static constexpr std::size_t ShownLength = 80;
    static constexpr std::size_t ReadLength = 79;

    void setListener(TextListener* listener) { listener_ = listener; }
    const std::string& shownText() const { return text_; }  // up to 80 characters
    std::string lexemeText() const { return text_.substr(0, ReadLength); }
    void clearLexeme() { show(std::string()); }
    void setLexemeText(std::string_view text) { show(std::string(text.substr(0, ShownLength))); }
    void appendLexemeChar(int code);  // codes below 32 append a space
    void dropLexemeChar();

private:
    void show(std::string text);
    std::string text_;
    TextListener* listener_ = nullptr;
};

class StatusLine {
public:
    static constexpr std::size_t MaxLength = 80;

    void setListener(TextListener* listener) { listener_ = listener; }
    const std::string& text() const { return text_; }
    void setStatus(std::string_view text);

private:
    std::string text_;
    TextListener* listener_ = nullptr;
};

enum class StepMode { Idle = 0, Scanning = 1, Parsing = 2, Compiling = 3 };

inline constexpr const char* UntitledFileName = "(untitled)";

// How a Symbol Table line's name was entered: what the warnings need and the line cannot show.
enum class Declared { Constant, Variable, Array, Literal };
struct SymbolNote {
    Declared kind;
    int cells;          // an array's cells; 1 for the others
    SourceRange token;  // where the name or literal was entered
    bool operator==(const SymbolNote&) const = default;
};

// The fields besides the panes come in groups that the history copies and compares whole, and
// the side lists a reset empties whole: a new field is one line in its group (a side list is
// named once more in eachSideList, which does not compile until it is) and one in the dump.

// What the scanner carries from one token to the next, shown on the Registers line.
struct ScannerRegisters {
    int scanState = 0;             // automaton state, 0 between tokens
    bool pushbackPending = false;  // lastChar is to be delivered once more
    int lastChar = 0;              // the code nextChar delivered last
    bool readingStarted = false;   // readSourceChar has run since start-up
    std::string lastTokenClass;    // class of the last accepted token
    bool operator==(const ScannerRegisters&) const = default;
};

// The other fields that nothing shows, each one value.
struct HiddenFields {
    int lastCharPosition = 0;  // source position of lastChar
    int tokenStart = 0;        // source position of the current token's first character
    SharedValue<FailureReport> lastFailure;  // of the last run that failed, kept after the reset
    // Whether the compilation that compiledText began on ended with its success box.
    bool compileFinished = false;
    bool operator==(const HiddenFields&) const = default;
};

template <class List>
using Itself = List;

// The lists kept beside the panes, by line, none of them shown. `Of` says what is held of
// each: the workspace holds the lists themselves, a press record what a press changed at the
// end of each.
template <template <class> class Of = Itself>
struct SideLists {
    Of<std::vector<int>> quadPositions;  // tokenStart when each quad was emitted, by quad number
    // Where each token of the Token History stands in the source, the token current when each
    // Data Stack line was pushed, how each symbol was entered.
    Of<std::vector<SourceRange>> tokenRanges;
    Of<std::vector<SourceRange>> dataStackTokens;
    Of<std::vector<SymbolNote>> symbolNotes;
    Of<std::vector<Warning>> warnings;  // of this run or the last; after a failure, the scanner's
    // The text that the compilation under way, or the one the panes hold, began on: QuadFile
    // writes only a finished compilation of the text as it stands now. A text is a list of
    // characters.
    Of<std::string> compiledText;
    bool operator==(const SideLists&) const = default;
};

// The side lists one by one, by reference. The binding goes by position, so that a list added
// above does not compile here until it is named.
template <class Lists>
auto eachSideList(Lists& lists) {
    auto& [quadPositions, tokenRanges, dataStackTokens, symbolNotes, warnings, compiledText] =
        lists;
    return std::tie(quadPositions, tokenRanges, dataStackTokens, symbolNotes, warnings,
                    compiledText);
}

class PressObserver;  // session/press.h

struct Workspace {
    Workspace(SourcePane& sourcePane, MessageBoxes& messageBoxes)
        : source(sourcePane), boxes(messageBoxes) {}

    // ORDER PANES: the order of the dump and of resetWorkspace's clearing
    Pane characters{"Characters"};
    Pane states{"States"};
    Pane tokenHistory{"Token History"};
    Pane parseStack{"Parse Stack"};
    Pane dataStack{"Data Stack"};
    Pane symbolTable{"Symbol Table"};
    Pane quads{"Quads"};
    Pane integerMemory{"Integer Memory"};
    Pane stringMemory{"String Memory"};

    LexemeField lexeme;
    StatusLine status;
    StepMode stepMode = StepMode::Idle;

    ScannerRegisters registers;
    std::string currentFileName = UntitledFileName;
    HiddenFields hidden;
    SideLists<> sideLists;

    SourcePane& source;
    MessageBoxes& boxes;
    PressObserver* pressObserver = nullptr;  // the recording of its run, told of every press

    // ORDER PANES
    std::array<Pane*, 9> panes() {
        return {&characters,  &states, &tokenHistory,  &parseStack,  &dataStack,
                &symbolTable, &quads,  &integerMemory, &stringMemory};
    }
    std::array<const Pane*, 9> panes() const {
        return {&characters,  &states, &tokenHistory,  &parseStack,  &dataStack,
                &symbolTable, &quads,  &integerMemory, &stringMemory};
    }
};

void resetWorkspace(Workspace& ws);

// The source text as the reader sees it, position by position.
std::string sourceText(const SourcePane& source);

// The one way a parse or compilation fails: the box first (panes still showing the failing
// state), then the reset, Idle and an empty status line. The report gets its place and detail
// here and stays as lastFailure; the scanner's warnings stay too.
void failRun(Workspace& ws, FailureReport report);

// A parse or compilation that reached "_endfile": the box with the warnings in source order,
// then Idle; the panes stay.
void finishRun(Workspace& ws, const std::string& message);

// The token the scanner accepted last, or an empty range at the start before any.
SourceRange currentToken(const Workspace& ws);
void addWarning(Workspace& ws, SourceRange token, std::string text);
void addScannerWarning(Workspace& ws, SourceRange at, std::string text);
