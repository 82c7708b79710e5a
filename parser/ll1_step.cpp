#include "ll1_step.h"

#include <algorithm>

#include "expected_terminals.h"
#include "grammar_tables.h"
#include "scanner.h"
#include "token_hint.h"

namespace {

std::string currentTokenDescription(const Workspace& ws) {
    if (ws.registers.lastTokenClass == "_endfile") return "the end of the text";
    return quotedInput(ws.lexeme.lexemeText());
}

// A comment is no grammar symbol: Parse and Compile read past it in the same press. One that
// went round the end of the text (its "}" stands before its "{") stays, and the run fails on it.
bool isClosedComment(const Workspace& ws) {
    return ws.registers.lastTokenClass == "_comment" &&
           ws.hidden.lastCharPosition > ws.hidden.tokenStart;
}

void readToken(Workspace& ws) {
    do scanStep(ws);
    while (isClosedComment(ws));
}

// "error" and "range_error" stand for a missing table entry, never for a word of the source.
bool isErrorLine(std::string_view line) { return line == "error" || line == "range_error"; }

// A ";" that could have come before a token that begins a later line was most likely left off
// at the end of the line before: the report then stands right after that line's last token.
void placeMissingSemicolon(const Workspace& ws, FailureReport& report) {
    if (std::ranges::find(report.expected, ";") == report.expected.end()) return;
    std::optional<SourceRange> before = tokenBefore(ws, report.token);
    if (!before || lineColumnAt(ws.source, report.token.start).line <=
                       lineColumnAt(ws.source, before->end).line)
        return;
    report.semicolonMissing = true;
    report.token = {before->end, before->end};
}

void startRun(Workspace& ws, const DriverMode& mode) {
    resetWorkspace(ws);
    ws.stepMode = mode.stepMode;
    ws.status.setStatus(mode.statusText);
    bool withActions = mode.runAction != nullptr;
    pushProduction(ws, "_endfile", withActions);
    pushProduction(ws, "PROGRAM", withActions);
    ws.hidden.lastFailure = {};
    readToken(ws);
}

}  // namespace

void pushProduction(Workspace& ws, const std::string& text, bool withActions) {
    std::string_view rest(text);
    rest = rest.substr(0, 255);
    while (!rest.empty()) {
        std::size_t blank = rest.find_last_of(' ');
        std::string_view word = blank == std::string_view::npos ? rest : rest.substr(blank + 1);
        rest = blank == std::string_view::npos ? std::string_view() : rest.substr(0, blank);
        while (!rest.empty() && rest.back() == ' ') rest.remove_suffix(1);
        if (!word.empty() && (withActions || word[0] != '{')) pushText(ws.parseStack, word);
    }
}

StepResult ll1Step(Workspace& ws, const DriverMode& mode) {
    if (ws.parseStack.lineCount() == 0 || ws.stepMode != mode.stepMode) {
        startRun(ws, mode);
        return StepResult::Started;
    }
    ws.status.setStatus(mode.statusText);
    std::string top = topText(ws.parseStack);
    if (top == "_endfile") {
        popText(ws.parseStack);
        finishRun(ws, mode.successText);
        return StepResult::Succeeded;
    }
    switch (symbolKind(top)) {
    case SymbolKind::Nonterminal: {
        std::string production = lookupProduction(top, tokenClassOf(ws));
        popText(ws.parseStack);
        if (top == "Epsilon") return StepResult::Continued;
        if (isErrorLine(production))
            ws.hidden.lastFailure.edit().expected = expectedTerminals(top, ws.parseStack);
        pushProduction(ws, production, mode.runAction != nullptr);
        return StepResult::Continued;
    }
    case SymbolKind::Action:
        if (!mode.runAction) {
            popText(ws.parseStack);
            return StepResult::Continued;
        }
        return mode.runAction(ws) ? StepResult::Continued : StepResult::Failed;
    case SymbolKind::LiteralTerminal:
    case SymbolKind::TokenClass: break;
    }
    bool matches = symbolKind(top) == SymbolKind::TokenClass ? top == ws.registers.lastTokenClass
                                                             : top == ws.lexeme.lexemeText();
    if (matches && !isErrorLine(top)) {
        popText(ws.parseStack);
        readToken(ws);
        return StepResult::Continued;
    }
    FailureReport report;
    report.message = ParseErrorText;
    report.token = currentToken(ws);
    report.expected =
        isErrorLine(top) ? ws.hidden.lastFailure->expected : std::vector<std::string>{top};
    report.found = currentTokenDescription(ws);
    report.hint = tokenHint(ws);
    placeMissingSemicolon(ws, report);
    failRun(ws, std::move(report));
    return StepResult::Failed;
}
