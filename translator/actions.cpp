#include "actions.h"

#include <array>
#include <cstdint>

#include "quads.h"
#include "symbol_table.h"

namespace {

constexpr std::size_t NameLength = 40;      // names are significant to 40 characters
constexpr std::size_t OperatorLength = 10;  // operator texts to 10
constexpr int AddressSpace = 32768;         // quad fields are 16-bit: cells 0 to 32767

constexpr const char* UnknownIdentifier = "Unknown identifier";
constexpr const char* DuplicateIdentifier = "Duplicate identifier";
constexpr const char* MemoryFull = "Integer Memory full";

// One call of runAction: the workspace acted on, and the error the action ran into. The error
// lives only for the call.
struct ActionCall {
    Workspace& ws;
    std::string error;
};

std::string cut(std::string text, std::size_t length) {
    if (text.size() > length) text.resize(length);
    return text;
}

std::string popName(ActionCall& a) { return cut(popText(a.ws.dataStack), NameLength); }
std::string popOperator(ActionCall& a) { return cut(popText(a.ws.dataStack), OperatorLength); }
std::int16_t popValue(ActionCall& a) { return popNumber(a.ws.dataStack); }
void pushValue(ActionCall& a, int value) { pushNumber(a.ws.dataStack, static_cast<std::int16_t>(value)); }

// Cells past 32767 would wrap in a quad's 16-bit field and alias other cells.
bool roomFor(ActionCall& a, int cells) {
    if (a.ws.integerMemory.lineCount() + cells <= AddressSpace) return true;
    a.error = MemoryFull;
    return false;
}

std::int16_t newCell(ActionCall& a, std::int16_t value) { return static_cast<std::int16_t>(pushNumber(a.ws.integerMemory, value)); }

std::int16_t emit(ActionCall& a, std::string_view op, int first, int second, int third) {
    a.ws.quadPositions.push_back(a.ws.tokenStart);
    return emitQuad(op, static_cast<std::int16_t>(first), static_cast<std::int16_t>(second),
                    static_cast<std::int16_t>(third), a.ws.quads);
}

// {const} and {integerlit}: enter name with a new cell holding value.
void enterValue(ActionCall& a, bool knownIsError) {
    std::int16_t value = popValue(a);
    std::string name = popName(a);
    if (findSymbol(name, a.ws.symbolTable) != -1) {
        if (knownIsError) a.error = DuplicateIdentifier;
        return;
    }
    if (!roomFor(a, 1)) return;
    addSymbol(name, newCell(a, value), a.ws.symbolTable);
}

// {push}: every lexeme the grammar needs later goes onto the Data Stack as text.
void push(ActionCall& a) { pushText(a.ws.dataStack, a.ws.lexeme.lexemeText()); }

// {const}: constant declaration, "name = value ;".
void constant(ActionCall& a) { enterValue(a, true); }

// {integer}: "var i, s : integer;" declares every name on the stack, the last one first.
void integerDecl(ActionCall& a) {
    do {
        std::string name = popName(a);
        if (findSymbol(name, a.ws.symbolTable) != -1) {
            a.error = DuplicateIdentifier;
        } else if (roomFor(a, 1)) {
            addSymbol(name, newCell(a, 0), a.ws.symbolTable);
        }
    } while (a.ws.dataStack.lineCount() > 0 && a.error.empty());
}

// {array}: "var a, b : array [ size ] of integer;" gives each name size cells (at least one).
void arrayDecl(ActionCall& a) {
    int size = popValue(a);
    int cells = size > 1 ? size : 1;
    do {
        std::string name = popName(a);
        if (findSymbol(name, a.ws.symbolTable) != -1) {
            a.error = DuplicateIdentifier;
        } else if (roomFor(a, cells)) {
            addSymbol(name, newCell(a, 0), a.ws.symbolTable);
            for (int i = 1; i < cells; ++i) newCell(a, 0);
        }
    } while (a.ws.dataStack.lineCount() > 0 && a.error.empty());
}

// {mathquad}: "a1 op a2" becomes a new temporary cell.
void mathQuad(ActionCall& a) {
    std::int16_t right = popValue(a);
    std::string op = popOperator(a);
    std::int16_t left = popValue(a);
    if (!roomFor(a, 1)) return;
    std::int16_t result = newCell(a, 0);
    emit(a, op, left, right, result);
    pushValue(a, result);
}

// {pushaddr}: an operand's cell, looked up by the lookahead's text.
void pushAddress(ActionCall& a) {
    std::int16_t address = findSymbol(cut(a.ws.lexeme.lexemeText(), NameLength), a.ws.symbolTable);
    if (address == -1) {
        a.error = UnknownIdentifier;
        return;
    }
    pushValue(a, address);
}

// {asgn}: "target := value".
void assign(ActionCall& a) {
    std::int16_t value = popValue(a);
    std::string op = popOperator(a);
    std::int16_t target = popValue(a);
    emit(a, op, value, 0, target);
}

// {subscript}: an array element read into a new temporary cell.
void subscript(ActionCall& a) {
    std::int16_t index = popValue(a);
    std::int16_t array = popValue(a);
    if (!roomFor(a, 1)) return;
    std::int16_t result = newCell(a, 0);
    emit(a, operatorText(QuadOperator::Subscript), array, index, result);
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
        popText(a.ws.dataStack);
        emit(a, operatorText(QuadOperator::Writeln), 0, 0, 0);
        return;
    }
    int kind = popValue(a);
    int second = 0;
    int third = 0;
    if (kind == IoScalar || kind == IoString) {
        third = popValue(a);
    } else if (kind == IoArrayCell) {
        third = popValue(a);
        second = popValue(a);
    }
    std::string op = popOperator(a);
    emit(a, op, kind, second, third);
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
    std::int16_t target = popValue(a);
    std::int16_t right = popValue(a);
    std::string op = popOperator(a);
    std::int16_t left = popValue(a);
    emit(a, negateRelop(op), left, right, target);
}

void gotoQuad(ActionCall& a) { emit(a, operatorText(QuadOperator::Goto), 0, 0, popValue(a)); }
void pushQuad(ActionCall& a) { pushValue(a, nextQuadNumber(a.ws.quads)); }
void pushMinusOne(ActionCall& a) { pushValue(a, -1); }
void pushOne(ActionCall& a) { pushValue(a, 1); }
void pushTwo(ActionCall& a) { pushValue(a, 2); }
void pop(ActionCall& a) { popText(a.ws.dataStack); }
void endQuad(ActionCall& a) { emit(a, operatorText(QuadOperator::End), 0, 0, 0); }
void pushPriorQuad(ActionCall& a) { pushValue(a, nextQuadNumber(a.ws.quads) - 1); }
void integerLiteral(ActionCall& a) { enterValue(a, false); }

struct ActionEntry {
    std::string_view symbol;
    void (*perform)(ActionCall&);
};

// The order in which runAction compares the symbol.
constexpr std::array<ActionEntry, 21> Actions = {{
    {"{push}", push},
    {"{const}", constant},
    {"{integer}", integerDecl},
    {"{array}", arrayDecl},
    {"{mathquad}", mathQuad},
    {"{pushaddr}", pushAddress},
    {"{asgn}", assign},
    {"{subscript}", subscript},
    {"{string}", stringLiteral},
    {"{ioquad}", ioQuad},
    {"{backpatch}", backpatch},
    {"{condquad}", condQuad},
    {"{gotoquad}", gotoQuad},
    {"{pushquad}", pushQuad},
    {"{pushminusone}", pushMinusOne},
    {"{pushone}", pushOne},
    {"{pushtwo}", pushTwo},
    {"{pop}", pop},
    {"{endquad}", endQuad},
    {"{pushpriorquad}", pushPriorQuad},
    {"{integerlit}", integerLiteral},
}};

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
    if (action.error.empty()) return true;
    failRun(ws, action.error);
    return false;
}

std::string negateRelop(std::string_view op) {
    struct Negation {
        std::string_view op, opposite;
    };
    static constexpr Negation Negations[] = {
        {"=", "<>"}, {"<>", "="}, {"<", ">="}, {">=", "<"}, {">", "<="}, {"<=", ">"}};
    for (const Negation& n : Negations)
        if (n.op == op) return std::string(n.opposite);
    return std::string(op);
}
