#include "actions.h"

#include <array>
#include <cstdint>

#include "numbers.h"
#include "quads.h"
#include "scanner.h"
#include "symbol_table.h"
#include "token_hint.h"
#include "translation_warnings.h"

namespace {

constexpr std::size_t NameLength = 40;      // names are significant to 40 characters
constexpr std::size_t OperatorLength = 10;  // operator texts to 10
constexpr int AddressSpace = 32768;         // quad fields are 16-bit: cells 0 to 32767

constexpr const char* UnknownIdentifier = "Unknown identifier";
constexpr const char* DuplicateIdentifier = "Duplicate identifier";
constexpr const char* MemoryFull = "Integer Memory full";

// One call of runAction: the workspace acted on, and the failure the action ran into (no
// message: none). The failure lives only for the call.
struct ActionCall {
    Workspace& ws;
    FailureReport failure;
};

bool failed(const ActionCall& a) { return !a.failure.message.empty(); }

void fail(ActionCall& a, const char* message, SourceRange token, const std::string& name = {}) {
    a.failure.message = message;
    a.failure.token = token;
    a.failure.name = name.empty() ? name : quotedInput(name);
}

// The token that was current when the Data Stack line `depth` below the top was pushed.
SourceRange pushedToken(const ActionCall& a, int depth) {
    int index = a.ws.dataStack.lineCount() - 1 - depth;
    if (index < 0 || index >= static_cast<int>(a.ws.sideLists.dataStackTokens.size()))
        return currentToken(a.ws);
    return a.ws.sideLists.dataStackTokens[static_cast<std::size_t>(index)];
}

// Every push of an action goes through here, so that each line's token is known.
void notePush(ActionCall& a) {
    std::vector<SourceRange>& tokens = a.ws.sideLists.dataStackTokens;
    tokens.resize(static_cast<std::size_t>(a.ws.dataStack.lineCount() - 1));
    tokens.push_back(currentToken(a.ws));
}

std::string cut(std::string text, std::size_t length) {
    if (text.size() > length) text.resize(length);
    return text;
}

std::string popName(ActionCall& a) { return cut(popText(a.ws.dataStack), NameLength); }
std::string popOperator(ActionCall& a) { return cut(popText(a.ws.dataStack), OperatorLength); }
std::int16_t popValue(ActionCall& a) { return popNumber(a.ws.dataStack); }
void pushValue(ActionCall& a, int value) {
    pushNumber(a.ws.dataStack, static_cast<std::int16_t>(value));
    notePush(a);
}

// Cells past 32767 would wrap in a quad's 16-bit field and alias other cells.
bool roomFor(ActionCall& a, int cells) {
    if (a.ws.integerMemory.lineCount() + cells <= AddressSpace) return true;
    fail(a, MemoryFull, currentToken(a.ws));
    return false;
}

std::int16_t newCell(ActionCall& a, std::int16_t value) {
    return static_cast<std::int16_t>(pushNumber(a.ws.integerMemory, value));
}

// at: the token the quad stands for, where a run that fails on it is placed.
std::int16_t emit(ActionCall& a, SourceRange at, std::string_view op, int first, int second,
                  int third) {
    a.ws.sideLists.quadPositions.push_back(at.start);
    return emitQuad(op, static_cast<std::int16_t>(first), static_cast<std::int16_t>(second),
                    static_cast<std::int16_t>(third), a.ws.quads);
}

// A name entered twice: the failure stands at the later of the two, and names the earlier.
void duplicate(ActionCall& a, const std::string& name, SourceRange token) {
    int line = symbolLineAt(findSymbol(name, a.ws.symbolTable), a.ws.symbolTable);
    SourceRange first = line >= 0 && line < static_cast<int>(a.ws.sideLists.symbolNotes.size())
                            ? a.ws.sideLists.symbolNotes[static_cast<std::size_t>(line)].token
                            : token;
    if (first.start > token.start) std::swap(first, token);
    fail(a, DuplicateIdentifier, token, name);
    if (first.start != token.start) {
        LineColumn place = lineColumnAt(a.ws.source, first.start);
        a.failure.hint = "It is first declared at line " + std::to_string(place.line) +
                         ", column " + std::to_string(place.column) + ".";
    }
}

void declare(ActionCall& a, const std::string& name, std::int16_t cell, Declared kind, int cells,
             SourceRange token) {
    addSymbol(name, cell, a.ws.symbolTable);
    a.ws.sideLists.symbolNotes.resize(static_cast<std::size_t>(a.ws.symbolTable.lineCount() - 1));
    a.ws.sideLists.symbolNotes.push_back({kind, cells, token});
}

// {const} and {integerlit}: enter name with a new cell holding value.
void enterValue(ActionCall& a, bool knownIsError) {
    SourceRange valueToken = pushedToken(a, 0);
    SourceRange nameToken = pushedToken(a, 1);
    std::string digits = topText(a.ws.dataStack);
    std::int16_t value = popValue(a);
    std::string name = popName(a);
    warnLargeLiteral(a.ws, digits, value, valueToken);
    if (findSymbol(name, a.ws.symbolTable) != -1) {
        if (knownIsError) duplicate(a, name, nameToken);
        return;
    }
    if (!roomFor(a, 1)) return;
    declare(a, name, newCell(a, value), knownIsError ? Declared::Constant : Declared::Literal, 1,
            nameToken);
}

// {push}: every lexeme the grammar needs later goes onto the Data Stack as text.
void push(ActionCall& a) {
    pushText(a.ws.dataStack, a.ws.lexeme.lexemeText());
    notePush(a);
}

// {const}: constant declaration, "name = value ;".
void constant(ActionCall& a) { enterValue(a, true); }

// {integer}: "var i, s : integer;" declares every name on the stack, the last one first.
void integerDecl(ActionCall& a) {
    do {
        SourceRange token = pushedToken(a, 0);
        std::string name = popName(a);
        if (findSymbol(name, a.ws.symbolTable) != -1) {
            duplicate(a, name, token);
        } else if (roomFor(a, 1)) {
            declare(a, name, newCell(a, 0), Declared::Variable, 1, token);
        }
    } while (a.ws.dataStack.lineCount() > 0 && !failed(a));
}

// {array}: "var a, b : array [ size ] of integer;" gives each name size cells (at least one).
void arrayDecl(ActionCall& a) {
    SourceRange sizeToken = pushedToken(a, 0);
    std::string digits = topText(a.ws.dataStack);
    int size = popValue(a);
    int cells = size > 1 ? size : 1;
    warnArraySize(a.ws, digits, cells, sizeToken);
    do {
        SourceRange token = pushedToken(a, 0);
        std::string name = popName(a);
        if (findSymbol(name, a.ws.symbolTable) != -1) {
            duplicate(a, name, token);
        } else if (roomFor(a, cells)) {
            declare(a, name, newCell(a, 0), Declared::Array, cells, token);
            for (int i = 1; i < cells; ++i) newCell(a, 0);
        }
    } while (a.ws.dataStack.lineCount() > 0 && !failed(a));
}

// {mathquad}: "a1 op a2" becomes a new temporary cell.
void mathQuad(ActionCall& a) {
    SourceRange opToken = pushedToken(a, 1);
    std::int16_t right = popValue(a);
    std::string op = popOperator(a);
    std::int16_t left = popValue(a);
    if (!roomFor(a, 1)) return;
    std::int16_t result = newCell(a, 0);
    emit(a, opToken, op, left, right, result);
    pushValue(a, result);
}

// {pushaddr}: an operand's cell, looked up by the lookahead's text.
void pushAddress(ActionCall& a) {
    std::string name = cut(a.ws.lexeme.lexemeText(), NameLength);
    std::int16_t address = findSymbol(name, a.ws.symbolTable);
    if (address == -1) {
        fail(a, UnknownIdentifier, currentToken(a.ws), name);
        a.failure.hint = tokenHint(a.ws);
        return;
    }
    pushValue(a, address);
}

// {asgn}: "target := value".
void assign(ActionCall& a) {
    const std::string* targetLine = a.ws.dataStack.lineAt(a.ws.dataStack.lineCount() - 3);
    if (targetLine)
        warnStore(a.ws, numberFromText(*targetLine), pushedToken(a, 2), "the assignment");
    SourceRange opToken = pushedToken(a, 1);
    std::int16_t value = popValue(a);
    std::string op = popOperator(a);
    std::int16_t target = popValue(a);
    emit(a, opToken, op, value, 0, target);
}

// {subscript}: an array element read into a new temporary cell.
void subscript(ActionCall& a) {
    SourceRange indexToken = pushedToken(a, 0);
    SourceRange arrayToken = pushedToken(a, 1);
    std::int16_t index = popValue(a);
    std::int16_t array = popValue(a);
    warnSubscript(a.ws, array, arrayToken, index, indexToken);
    if (!roomFor(a, 1)) return;
    std::int16_t result = newCell(a, 0);
    SourceRange bracket = tokenBefore(a.ws, indexToken).value_or(indexToken);
    emit(a, bracket, operatorText(QuadOperator::Subscript), array, index, result);
    pushValue(a, result);
}

// {string}: a string literal of a write list; each occurrence gets its own line.
void stringLiteral(ActionCall& a) {
    int address = pushText(a.ws.stringMemory, a.ws.lexeme.lexemeText());
    pushValue(a, address);
    pushValue(a, IoString);
}

// {ioquad}: readln, write or writeln of one operand, or writeln alone.
void ioQuad(ActionCall& a) {
    // A bare "writeln ;" pushed only its keyword; the entries below belong to other statements.
    if (topText(a.ws.dataStack) == "writeln") {
        SourceRange keyword = pushedToken(a, 0);
        popText(a.ws.dataStack);
        emit(a, keyword, operatorText(QuadOperator::Writeln), 0, 0, 0);
        return;
    }
    int kind = popValue(a);
    int second = 0;
    int third = 0;
    SourceRange thirdToken = pushedToken(a, 0);
    if (kind == IoScalar || kind == IoString) {
        third = popValue(a);
    } else if (kind == IoArrayCell) {
        third = popValue(a);
        SourceRange arrayToken = pushedToken(a, 0);
        second = popValue(a);
        warnSubscript(a.ws, static_cast<std::int16_t>(second), arrayToken,
                      static_cast<std::int16_t>(third), thirdToken);
    }
    SourceRange keyword = pushedToken(a, 0);
    std::string op = popOperator(a);
    if (kind == IoScalar) {
        auto cell = static_cast<std::int16_t>(third);
        bool reads = op == operatorText(QuadOperator::Readln);
        if (reads) warnStore(a.ws, cell, thirdToken, op);
        warnWholeArray(
            a.ws, cell, thirdToken,
            op + (reads ? " reads only into its first element" : " shows only its first element"));
    }
    emit(a, keyword, op, kind, second, third);
}

// {backpatch}: the pending jump from quad q on now lands on the next quad. The condition's
// own arithmetic comes before its conditional quad, so the jump is the first -1 from q on.
void backpatch(ActionCall& a) {
    std::int16_t quad = popValue(a);
    std::int16_t target = nextQuadNumber(a.ws.quads);
    for (int i = quad < 0 ? 0 : quad, n = a.ws.quads.lineCount(); i < n; ++i) {
        if (hasPlaceholderTarget(*a.ws.quads.lineAt(i))) {
            backpatchQuad(static_cast<std::int16_t>(i), target, a.ws.quads);
            return;
        }
    }
    backpatchQuad(quad, target, a.ws.quads);
}

// {condquad}: jumps when the written condition is false.
void condQuad(ActionCall& a) {
    SourceRange opToken = pushedToken(a, 2);
    std::int16_t target = popValue(a);
    std::int16_t right = popValue(a);
    std::string op = popOperator(a);
    std::int16_t left = popValue(a);
    emit(a, opToken, negateRelop(op), left, right, target);
}

void gotoQuad(ActionCall& a) {
    emit(a, currentToken(a.ws), operatorText(QuadOperator::Goto), 0, 0, popValue(a));
}
void pushQuad(ActionCall& a) { pushValue(a, nextQuadNumber(a.ws.quads)); }
void pushMinusOne(ActionCall& a) { pushValue(a, -1); }
void pushOne(ActionCall& a) { pushValue(a, 1); }
void pushTwo(ActionCall& a) { pushValue(a, 2); }
void pop(ActionCall& a) { popText(a.ws.dataStack); }
void endQuad(ActionCall& a) {
    emit(a, currentToken(a.ws), operatorText(QuadOperator::End), 0, 0, 0);
}
void pushPriorQuad(ActionCall& a) { pushValue(a, nextQuadNumber(a.ws.quads) - 1); }
void integerLiteral(ActionCall& a) { enterValue(a, false); }

struct ActionEntry {
    std::string_view symbol;
    void (*perform)(ActionCall&);
    std::string_view purpose;  // what it is for, in a student's words
};

// The order in which runAction compares the symbol.
// clang-format off
constexpr std::array<ActionEntry, 21> Actions = {{
    {"{push}",          push,           "keeps the token ahead for a later action"},
    {"{const}",         constant,       "enters the constant with a cell holding its value"},
    {"{integer}",       integerDecl,    "declares each name on the Data Stack as a variable"},
    {"{array}",         arrayDecl,      "declares each name on the Data Stack as an array"},
    {"{mathquad}",      mathQuad,       "emits the arithmetic into a new temporary cell"},
    {"{pushaddr}",      pushAddress,    "pushes the cell of the name ahead, from the Symbol Table"},
    {"{asgn}",          assign,         "emits the assignment"},
    {"{subscript}",     subscript,      "emits the read of an array element into a temporary"},
    {"{string}",        stringLiteral,  "stores the string ahead in String Memory"},
    {"{ioquad}",        ioQuad,         "emits the readln, write or writeln"},
    {"{backpatch}",     backpatch,      "sets a pending jump's target to the next quad's number"},
    {"{condquad}",      condQuad,       "emits the jump taken when the condition is false"},
    {"{gotoquad}",      gotoQuad,       "emits a goto to the quad number on the Data Stack"},
    {"{pushquad}",      pushQuad,       "pushes the next quad's number, for a jump or a backpatch"},
    {"{pushminusone}",  pushMinusOne,   "pushes -1, a jump's target until it is backpatched"},
    {"{pushone}",       pushOne,        "pushes 1, the kind of an operand of one cell"},
    {"{pushtwo}",       pushTwo,        "pushes 2, the kind of an array element"},
    {"{pop}",           pop,            "drops the kind 1: an array element follows"},
    {"{endquad}",       endQuad,        "emits the end of the program"},
    {"{pushpriorquad}", pushPriorQuad,  "pushes the just emitted goto's number, to backpatch it"},
    {"{integerlit}",    integerLiteral, "enters the number as a literal, unless it is known"},
}};
// clang-format on

}  // namespace

bool runAction(Workspace& ws) {
    std::string symbol = popText(ws.parseStack);
    ActionCall action{ws, {}};
    for (const ActionEntry& entry : Actions) {
        if (entry.symbol == symbol) {
            entry.perform(action);
            break;
        }
    }
    if (!failed(action)) return true;
    failRun(ws, std::move(action.failure));
    return false;
}

std::string_view actionPurpose(std::string_view symbol) {
    for (const ActionEntry& entry : Actions)
        if (entry.symbol == symbol) return entry.purpose;
    return "does nothing: it is none of the actions";
}

std::string negateRelop(std::string_view op) {
    struct Negation {
        std::string_view op, opposite;
    };
    static constexpr Negation Negations[] = {{"=", "<>"}, {"<>", "="}, {"<", ">="},
                                             {">=", "<"}, {">", "<="}, {"<=", ">"}};
    for (const Negation& n : Negations)
        if (n.op == op) return std::string(n.opposite);
    return std::string(op);
}
