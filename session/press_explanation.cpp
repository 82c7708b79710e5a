/*
 * Turns the record of a press, with the workspace it left, into a short kind and a sentence of
 * explanation. explainPress chooses by button: a scan is read from the ends of the panes, a parse
 * or compile step is told by the symbol that was on top of the Parse Stack before it, and QuadFile
 * is told by its outcome. What held before the press comes from record.before and LinesBefore,
 * what holds now from the workspace, so the workspace must not have moved on since. Failures are
 * worded from hidden.lastFailure, because the run's panes have been emptied by then.
 */
#include "press_explanation.h"

#include <algorithm>

#include "actions.h"
#include "compile_mode.h"
#include "grammar_analysis.h"
#include "numbers.h"
#include "parse_mode.h"
#include "quad_file.h"
#include "quad_words.h"
#include "scanner.h"

namespace {

// A token's characters and states, and an action's lines, are listed in full up to this many;
// a longer list (a long comment) shows its two ends.
constexpr int ListedInFull = 24;

std::size_t at(int index) { return static_cast<std::size_t>(index); }

// The lexeme as it stood before the press, cut to the length that is read; tokenNow gives the one
// after it.
std::string lexemeOf(const WorkspaceFields& fields) {
    return fields.lexeme.substr(0, LexemeField::ReadLength);
}

// Forms the plural with a plain "s": 1 gives "1 quad", 0 gives "0 quads". A noun with another
// plural does not fit.
std::string counted(int count, const std::string& thing) {
    return decimalText(count) + ' ' + thing + (count == 1 ? "" : "s");
}

// Lines [from, to) of a list joined by blanks, the middle of a long one left out.
template <class LineAt>
std::string listed(int from, int to, LineAt lineAt) {
    std::string text;
    for (int i = from; i < to; ++i) {
        if (to - from > ListedInFull && i == from + ListedInFull / 2) {
            text += "... ";
            i = to - ListedInFull / 2;
        }
        text += lineAt(i);
        if (i + 1 < to) text += ' ';
    }
    if (to - from > ListedInFull) text += " (" + decimalText(to - from) + " in all)";
    return text;
}

// The token as a student names it, by the class the scanner gave it.
std::string tokenWords(const std::string& tokenClass, const std::string& lexeme) {
    // The end of the text and a comment are named without their lexeme. A class not tested here
    // falls through to the quoted lexeme alone.
    if (tokenClass == "_endfile") return "the end of the text";
    if (tokenClass == "_comment") return "a comment";
    if (tokenClass == "_string") return "the string " + shownInput(lexeme);
    std::string quoted = quotedInput(lexeme);
    if (tokenClass == "_identifier")
        return (isKeyword(lexeme) ? "the word " : "the name ") + quoted;
    if (tokenClass == "_number") return "the number " + quoted;
    if (tokenClass == "_relop") return "the relational operator " + quoted;
    return quoted;
}

std::string tokenNow(const Workspace& ws) {
    return tokenWords(ws.registers.lastTokenClass, ws.lexeme.lexemeText());
}

// A character as the Characters pane shows it, in words.
std::string characterWords(const std::string& shown) {
    if (shown == "space") return "the space";
    if (shown == "^M") return "the line break";
    if (shown == "^Z") return "the end of the text";
    return quotedInput(shown);
}

// ---- a token: the characters read and the states passed ----

// The steps of the token accepted last are the States and Characters lines after the
// accepting step before it; its own accepting step ends them.
std::string tokenRead(const Workspace& ws) {
    const Pane& states = ws.states;
    int accepting = states.lineCount() - 1;
    if (accepting < 0) return "no token was read";
    // An accepting line is known by its colon. If the pane ends "7:", "0", "2", "9:", the walk
    // starts at "9:" and stops on "0", as the line before that has a colon: "0" and "2" are the
    // states passed, and 9 accepts.
    int first = accepting;
    while (first > 0 && states.lineAt(first - 1)->find(':') == std::string::npos) --first;
    // One index serves both panes: the character on line i was read in the state on line i of
    // States. The two panes must therefore grow in step.
    auto character = [&ws](int i) { return *ws.characters.lineAt(i); };
    auto stateLine = [&states](int i) { return *states.lineAt(i); };
    const std::string& accepted = *states.lineAt(accepting);
    int state = numberFromText(accepted.substr(0, accepted.find(':')));
    // The ranges stop short of the accepting line, which is told apart as the state that accepts.
    // One character read gives "state", any other number "states".
    std::string text = "read " + listed(first, accepting, character) + " in state" +
                       (accepting - first == 1 ? " " : "s ") + listed(first, accepting, stateLine) +
                       ", then state " + decimalText(state) + " accepts " + tokenNow(ws) + " as " +
                       ws.registers.lastTokenClass;
    // The character given back is the last one read, just before the accepting line; the second
    // test makes sure that this token has read one.
    if (acceptanceOf(state).givesBack && accepting > first)
        text +=
            " and gives " + characterWords(character(accepting - 1)) + " back, to be read again";
    return text;
}

Explanation explainScan(const Workspace& ws) {
    std::string text = tokenRead(ws);
    // A single line in the history means that this token is the first since the panes were
    // emptied.
    if (ws.tokenHistory.lineCount() == 1) text = "a new scan from the start of the text: " + text;
    return {"token " + ws.registers.lastTokenClass, text};
}

// ---- Parse and Compile ----

bool isErrorLine(const std::string& line) { return line == "error" || line == "range_error"; }

// The next token that the press read, and the comments it passed over on the way.
std::string tokenReadNext(const PressRecord& record, const Workspace& ws) {
    int before = LinesBefore(record, TokenHistoryPane, ws.tokenHistory).count();
    // With 4 tokens before and 7 now, 3 were read: the last is the token named, and the other 2
    // are reported as comments. The min keeps the difference from going below zero when the
    // history is now shorter than it was.
    int read = ws.tokenHistory.lineCount() - std::min(before, ws.tokenHistory.lineCount());
    std::string text = tokenNow(ws);
    if (read > 1) text += ", past " + counted(read - 1, "comment");
    return text;
}

std::string runWord(Button button) { return button == Button::Parse ? "parse" : "compilation"; }

Explanation explainStart(const PressRecord& record, const Workspace& ws) {
    return {"start", "a new " + runWord(record.button) +
                         " begins: the panes are emptied, _endfile and PROGRAM (on top) go on "
                         "the Parse Stack, and the first token is read: " +
                         tokenReadNext(record, ws)};
}

// A right-hand side as the mode pushes it: compile mode keeps the actions.
std::string sideText(int production, bool withActions) {
    std::string text;
    std::string_view rest = Productions[at(production)];
    while (!rest.empty()) {
        std::size_t blank = rest.find(' ');
        std::string_view word = rest.substr(0, blank);
        rest = blank == std::string_view::npos ? std::string_view() : rest.substr(blank + 1);
        // Empty words, from blanks in a row, are skipped too. The rest is shortened before this
        // test, so that skipping a word still moves the loop on.
        if (word.empty() || (!withActions && symbolKind(word) == SymbolKind::Action)) continue;
        text += (text.empty() ? "" : " ") + std::string(word);
    }
    // A side made up of actions alone is empty once they are left out, and so reads "Epsilon" in
    // parse mode.
    return text.empty() ? "Epsilon" : text;
}

// The first symbol of the side that reads input: a terminal's column, or 0 for a nonterminal.
int firstTerminal(int production) {
    std::string side = sideText(production, false);
    std::string first = side.substr(0, side.find(' '));
    // "Epsilon" is of the Nonterminal kind as well, so an empty side also gives 0.
    return symbolKind(first) == SymbolKind::Nonterminal ? 0 : terminalIndex(first);
}

// The parse table cell that a press looked up, gathered once by explainExpansion for the functions
// that word it. Row and column index ParseTable directly, and the column also indexes the FIRST
// sets.
struct Cell {
    std::string nonterminal;
    int row;
    int column;
    std::string token;  // the column's terminal, with the token's text for a token class
    bool withActions;
};

std::string productionWords(const Cell& cell, int production) {
    return "production " + decimalText(production) + " (" + cell.nonterminal + " -> " +
           sideText(production, cell.withActions) + ")";
}

// Why the LL(1) construction puts the production in the cell: FIRST of its right-hand side,
// or the side vanishes and the token is in FOLLOW of the nonterminal.
std::string constructionReason(const Cell& cell, int production) {
    // Meant for a production that the construction itself puts in the cell: if the token is not in
    // FIRST of the side, the FOLLOW reason is given without a further test. Callers therefore ask
    // departureAt first, and departureWords passes the construction's production, not the table's.
    const GrammarAnalysis& g = grammarAnalysis();
    if (g.sideFirst[at(production)].test(at(cell.column))) {
        // The plain wording is for a side whose first symbol is the token itself. When a
        // nonterminal comes first, the token gets into FIRST by way of it, and the longer wording
        // names the set.
        if (firstTerminal(production) == cell.column)
            return "its right-hand side begins with " + cell.token;
        return cell.token + " can begin its right-hand side (it is in FIRST of " +
               sideText(production, false) + ")";
    }
    return "its right-hand side can derive nothing, and " + cell.token + " can follow " +
           cell.nonterminal + " (it is in FOLLOW(" + cell.nonterminal + "))";
}

// Null means that the table and the construction agree on the cell. Otherwise the pointer leads
// into the analysis's own list, not to a copy.
const CellDifference* departureAt(int row, int column) {
    const std::vector<CellDifference>& d = grammarAnalysis().differences;
    auto found = std::ranges::find_if(
        d, [&](const CellDifference& c) { return c.nonterminal == row && c.terminal == column; });
    return found == d.end() ? nullptr : &*found;
}

std::string departureWords(const Cell& cell, const CellDifference& departure) {
    // As in ParseTable, 0 stands for an empty cell; any other value is the production that the
    // construction would have put there.
    std::string built = departure.built == 0
                            ? "leaves it empty, as " + cell.token +
                                  " neither begins a right-hand side of " + cell.nonterminal +
                                  " nor can follow it"
                            : "puts " + productionWords(cell, departure.built) + " there, as " +
                                  constructionReason(cell, departure.built);
    return "here the table departs from the LL(1) construction, which " + built;
}

Explanation explainExpansion(const PressRecord& record, const std::string& nonterminal) {
    // The cell was chosen by the token current before the press, so its lexeme comes from the
    // record.
    std::string lexeme = lexemeOf(record.before);
    std::string terminal = tokenClassOfLexeme(lexeme);
    Cell cell{nonterminal,
              nonterminalIndex(nonterminal),
              terminalIndex(terminal),
              {},
              record.button == Button::Compile};
    std::string kind = "expand " + nonterminal + " by ";
    // This return must stay ahead of the table lookups, as a column beyond TerminalCount would
    // index past the cells meant for terminals. TerminalCount itself is still a column.
    if (cell.column > TerminalCount)
        return {kind + "range_error",
                tokenWords(record.before.registers.lastTokenClass, lexeme) +
                    " has no column in the parse table: range_error goes on the Parse Stack in "
                    "place of " +
                    nonterminal + ", and the next press fails on it"};
    // A token class stands for many texts, so the lexeme is put beside its name; a literal
    // terminal is its own text and is quoted alone.
    cell.token = terminal[0] == '_' ? terminal + ' ' + quotedInput(lexeme) : quotedInput(terminal);
    std::string where = "the cell of " + nonterminal + " and " + cell.token;
    // Looked up before the cell is tested for 0, because a departure explains an empty cell as
    // well as a filled one.
    const CellDifference* departure = departureAt(cell.row, cell.column);
    int production = ParseTable[at(cell.row)][at(cell.column)];
    if (production == 0) {
        std::string why = departure ? departureWords(cell, *departure)
                                    : cell.token + " neither begins a right-hand side of " +
                                          nonterminal + " nor can follow it";
        return {kind + "error", where + " is empty: " + why +
                                    "; error goes on the Parse Stack in "
                                    "place of " +
                                    nonterminal + ", and the next press fails on it"};
    }
    std::string why =
        departure ? departureWords(cell, *departure) : constructionReason(cell, production);
    // Production 1 is the empty side: the stack gets the single symbol Epsilon, which a later
    // press takes off.
    std::string then = production == 1
                           ? "Epsilon takes the place of " + nonterminal
                           : "its symbols replace " + nonterminal + ", the first on top";
    return {kind + decimalText(production),
            where + " holds " + productionWords(cell, production) + ": " + why + "; " + then};
}

// ---- an action: what it did to the Data Stack, the Symbol Table, the memories, the quads ----

std::string dataStackChange(const PressRecord& record, const Workspace& ws) {
    LinesBefore before(record, DataStackPane, ws.dataStack);
    int from = before.changedFrom();
    int count = ws.dataStack.lineCount();
    std::string popped = listed(from, before.count(), [&](int i) { return before.at(i); });
    std::string pushed = listed(from, count, [&](int i) { return *ws.dataStack.lineAt(i); });
    if (popped.empty()) return pushed.empty() ? "" : "pushed " + pushed + " onto the Data Stack";
    return "took " + popped + " off the Data Stack" +
           (pushed.empty() ? "" : " and pushed " + pushed);
}

std::string declaredWords(const SymbolNote* note, const std::string& name, int address,
                          const Workspace& ws) {
    std::string cell = "cell " + decimalText(address);
    // A null value, for an address with no memory line, just leaves out the "holding" words.
    const std::string* value = ws.integerMemory.lineAt(address);
    std::string holding = value ? ", holding " + *value : "";
    if (!note) return "entered " + name + " at " + cell;
    switch (note->kind) {
    case Declared::Constant: return "entered the constant " + name + " at " + cell + holding;
    case Declared::Variable: return "entered the variable " + name + " at " + cell;
    case Declared::Array:
        // An array of 5 cells at address 10 is told as cells 10 to 14, hence the minus one; an
        // array of one cell gets the shorter wording below.
        if (note->cells > 1)
            return "entered the array " + name + " at cells " + decimalText(address) + " to " +
                   decimalText(address + note->cells - 1);
        return "entered the array " + name + " at " + cell;
    case Declared::Literal: break;
    }
    return "entered the literal " + name + " at " + cell + holding;
}

// The symbols and cells the action added: the cells no new symbol owns are temporaries.
std::vector<std::string> memoryChanges(const PressRecord& record, const Workspace& ws) {
    std::vector<std::string> changes;
    int firstNewCell = LinesBefore(record, IntegerMemoryPane, ws.integerMemory).count();
    // One flag for each cell added by the press, the first standing for firstNewCell; the max
    // gives an empty list if the memory has shrunk.
    std::vector<bool> owned(at(std::max(ws.integerMemory.lineCount() - firstNewCell, 0)));
    const std::vector<SymbolNote>& notes = ws.sideLists.symbolNotes;
    for (int i = LinesBefore(record, SymbolTablePane, ws.symbolTable).count();
         i < ws.symbolTable.lineCount(); ++i) {
        const std::string& line = *ws.symbolTable.lineAt(i);
        // A Symbol Table line has its address before the colon and its name after the first blank.
        // The note for it is found by the same line number, so notes and table must be kept in the
        // same order.
        int address = numberFromText(line.substr(0, line.find(':')));
        const SymbolNote* note = i < static_cast<int>(notes.size()) ? &notes[at(i)] : nullptr;
        changes.push_back(declaredWords(note, line.substr(line.find(' ') + 1), address, ws));
        // A symbol without a note counts as one cell. With firstNewCell 7 and 12 cells now, an
        // array of 3 at 7 marks 7 to 9, which leaves t10 and t11 as temporaries. The bounds test
        // passes over cells that are not new.
        for (int c = address, n = address + (note ? note->cells : 1); c < n; ++c)
            if (c >= firstNewCell && c - firstNewCell < static_cast<int>(owned.size()))
                owned[at(c - firstNewCell)] = true;
    }
    for (std::size_t c = 0; c < owned.size(); ++c)
        if (!owned[c])
            changes.push_back("made the temporary cell t" +
                              decimalText(firstNewCell + static_cast<int>(c)));
    for (int s = LinesBefore(record, StringMemoryPane, ws.stringMemory).count();
         s < ws.stringMemory.lineCount(); ++s)
        changes.push_back("stored " + *ws.stringMemory.lineAt(s) + " as string " + decimalText(s));
    return changes;
}

std::vector<std::string> quadChanges(const PressRecord& record, const Workspace& ws) {
    std::vector<std::string> changes;
    LinesBefore before(record, QuadsPane, ws.quads);
    MemoryNames names(ws);
    int kept = std::min(before.count(), ws.quads.lineCount());
    // The changed range may also take in quads that read the same as before, so each is compared
    // before it is called patched.
    for (int q = before.changedFrom(); q < kept; ++q)
        if (before.at(q) != *ws.quads.lineAt(q))
            changes.push_back("patched " + quadInWords(*ws.quads.lineAt(q), names));
    for (int q = kept; q < ws.quads.lineCount(); ++q)
        changes.push_back("emitted " + quadInWords(*ws.quads.lineAt(q), names));
    return changes;
}

Explanation explainAction(const PressRecord& record, const std::string& action,
                          const Workspace& ws) {
    std::string text(actionPurpose(action));
    // Returns before the panes are compared, because after a failure the differences would show
    // the emptying and not the action's work.
    if (record.outcome == Outcome::Failed)
        return {"run " + action, text + ", and fails: " + failureSummary(*ws.hidden.lastFailure) +
                                     "; the run ends and the panes are emptied"};
    std::vector<std::string> changes;
    // The order is fixed: Data Stack first, then symbols and memory, then quads.
    if (std::string stack = dataStackChange(record, ws); !stack.empty()) changes.push_back(stack);
    for (std::string& change : memoryChanges(record, ws)) changes.push_back(std::move(change));
    for (std::string& change : quadChanges(record, ws)) changes.push_back(std::move(change));
    text += ": ";
    for (std::size_t i = 0; i < changes.size(); ++i) text += (i ? "; " : "") + changes[i];
    if (changes.empty()) text += "nothing changes";
    return {"run " + action, text};
}

// ---- a terminal on top ----

std::string terminalWords(const std::string& terminal) {
    // A class such as _number is shown bare; a literal terminal is quoted as program text.
    return symbolKind(terminal) == SymbolKind::TokenClass ? terminal : quotedInput(terminal);
}

Explanation explainMatch(const PressRecord& record, const std::string& terminal,
                         const Workspace& ws) {
    // The token matched is the one from before the press. The workspace already holds the next
    // one, which tokenReadNext names.
    const std::string& tokenClass = record.before.registers.lastTokenClass;
    std::string token = tokenWords(tokenClass, lexemeOf(record.before));
    std::string why = symbolKind(terminal) == SymbolKind::TokenClass
                          ? terminal + " on top is the class of " + token
                          : terminalWords(terminal) + " on top is the text of the token";
    return {"match " + terminal, why +
                                     ": it matches and comes off the Parse Stack; the next token "
                                     "read is " +
                                     tokenReadNext(record, ws)};
}

Explanation explainFailure(const PressRecord& record, const std::string& terminal,
                           const Workspace& ws) {
    // An error line was put on the stack by the expansion before, so the cause told is the empty
    // cell and not the token. The failure must be set in the workspace, as it is dereferenced
    // below.
    std::string why =
        isErrorLine(terminal)
            ? terminal + ", which the empty cell left, matches no token"
            : terminalWords(terminal) + " on top does not match " +
                  tokenWords(record.before.registers.lastTokenClass, lexemeOf(record.before));
    return {"fail " + terminal, why + ": " + failureSummary(*ws.hidden.lastFailure) +
                                    "; the run ends and the panes are emptied"};
}

// A press of Compile that compiled to the end (the Run window's) is many steps in one press:
// its outcome is not one that a single step from that top could have.
bool isOneStep(const PressRecord& record, const std::string& top) {
    if (record.outcome == Outcome::Stopped) return false;
    if (top == "_endfile") return record.outcome == Outcome::Succeeded;
    switch (symbolKind(top)) {
    case SymbolKind::Nonterminal: return record.outcome == Outcome::Continued;
    case SymbolKind::Action:
        return record.outcome == Outcome::Continued || record.outcome == Outcome::Failed;
    case SymbolKind::LiteralTerminal:
    case SymbolKind::TokenClass: break;
    }
    // Works out again whether the top matched the token before the press: a class is compared with
    // the token's class, a literal with its text, and an error line matches nothing. A single step
    // then continues on a match and fails otherwise; another outcome means that more steps were
    // made.
    bool matches = !isErrorLine(top) && (symbolKind(top) == SymbolKind::TokenClass
                                             ? top == record.before.registers.lastTokenClass
                                             : top == lexemeOf(record.before));
    return record.outcome == (matches ? Outcome::Continued : Outcome::Failed);
}

std::string boxText(const PressRecord& record) {
    // The last box is the closing one; a press stopped without a box gives an empty text.
    return record.boxes.empty() ? std::string() : record.boxes.back().text;
}

// What a run that went on through many steps left: its quads, or why it stopped.
std::string compiledWords(const PressRecord& record, const Workspace& ws) {
    if (record.outcome == Outcome::Succeeded)
        return "\"" + boxText(record) + "\", " + counted(ws.quads.lineCount(), "quad");
    if (record.outcome == Outcome::Failed) return failureSummary(*ws.hidden.lastFailure);
    return boxText(record);
}

Explanation explainStep(const PressRecord& record, const Workspace& ws) {
    // Handled first, because the Parse Stack from before a start belongs to an earlier run and its
    // top says nothing about this press.
    if (record.outcome == Outcome::Started) return explainStart(record, ws);
    // The symbol the press acted on; the stack in the workspace has already changed.
    std::string top = LinesBefore(record, ParseStackPane, ws.parseStack).top();
    // Must come before the choice by symbol, which would tell a whole compilation as if it were
    // its first step.
    if (!isOneStep(record, top))
        return {"compile all", "compiled on to the end in one press: " + compiledWords(record, ws)};
    if (top == "_endfile") {
        const DriverMode& mode = record.button == Button::Parse ? ParseMode : CompileMode;
        return {"end", "_endfile is on top: the whole program has been read and matched, and the " +
                           runWord(record.button) + " ends with \"" + mode.successText + "\""};
    }
    switch (symbolKind(top)) {
    case SymbolKind::Nonterminal:
        // Epsilon shares the Nonterminal kind but is simply taken off, so it must be caught before
        // the table is looked up for it.
        if (top == "Epsilon")
            return {"epsilon",
                    "Epsilon, an empty right-hand side, comes off the Parse Stack and nothing "
                    "takes its place; no token is read"};
        return explainExpansion(record, top);
    case SymbolKind::Action: return explainAction(record, top, ws);
    case SymbolKind::LiteralTerminal:
    case SymbolKind::TokenClass: break;
    }
    if (record.outcome == Outcome::Failed) return explainFailure(record, top, ws);
    return explainMatch(record, top, ws);
}

// ---- QuadFile ----

// The first press of QuadFile compiles the program (unless the panes hold it compiled), the
// next one writes it.
Explanation explainQuadFile(const PressRecord& record, const Workspace& ws) {
    switch (record.outcome) {
    case Outcome::Succeeded:
        return {"quadfile", "compiled the program to its end (\"" + boxText(record) + "\", " +
                                counted(ws.quads.lineCount(), "quad") +
                                "); the next press of QuadFile writes the quad file"};
    case Outcome::Written:
        return {"quadfile",
                "wrote the finished compilation, " + counted(ws.quads.lineCount(), "quad") + ", " +
                    counted(ws.integerMemory.lineCount(), "cell") + " and " +
                    counted(ws.stringMemory.lineCount(), "string") + ", to " +
                    ws.status.text().substr(std::string_view(QuadFileStatusPrefix).size())};
    case Outcome::Failed:
        // Failed covers both a compilation and a write that failed. A failure that differs from
        // the one before the press means the compilation; otherwise the box shown tells why
        // nothing was written, as it does for a press that was stopped.
        if (ws.hidden.lastFailure != record.before.hidden.lastFailure)
            return {"quadfile", "the compilation failed, so no quad file is written: " +
                                    failureSummary(*ws.hidden.lastFailure)};
        break;
    default: break;
    }
    return {"quadfile", "no quad file is written: " + boxText(record)};
}

}  // namespace

Explanation explainPress(const PressRecord& record, const Workspace& after) {
    switch (record.button) {
    // A scan needs no record: the ends of the panes hold the whole token.
    case Button::Scan: return explainScan(after);
    case Button::Parse:
    case Button::Compile: return explainStep(record, after);
    case Button::QuadFile: break;
    }
    return explainQuadFile(record, after);
}

Explanation explainBack(const PressRecord* undone) {
    if (!undone) return {"back", "nothing is left to take back: nothing changes"};
    return {"back", "took back the latest step in effect (" + undone->explanation.kind +
                        "): every pane and field is as it was before it"};
}

std::string explanationLine(const Explanation& explanation) {
    return "## " + explanation.kind + " -- " + explanation.text;
}
