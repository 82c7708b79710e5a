#include "ll1_step.h"

#include "grammar_tables.h"
#include "scanner.h"

namespace {

// Built by appending: GCC 12 at -O3 sees a false overlap (-Wrestrict) in "\"" + std::string.
std::string quoted(std::string_view text) {
    std::string result(1, '"');
    result += text;
    result += '"';
    return result;
}

// What the nonterminal would have accepted, for the command line's error detail.
std::string expectedFor(std::string_view nonterminal) {
    int row = nonterminalIndex(nonterminal);
    if (row > NonterminalCount) return "nothing more";
    std::string list;
    int count = 0;
    for (int t = 1; t <= TerminalCount; ++t) {
        if (ParseTable[static_cast<std::size_t>(row)][static_cast<std::size_t>(t)] == 0) continue;
        if (count++ > 0) list += ", ";
        list += quoted(TerminalNames[static_cast<std::size_t>(t)]);
    }
    return count == 1 ? list : "one of " + list;
}

std::string currentTokenDescription(const Workspace& ws) {
    if (ws.lastTokenClass == "_endfile") return "the end of the text";
    return quoted(ws.lexeme.lexemeText());
}

void startRun(Workspace& ws, const DriverMode& mode) {
    resetWorkspace(ws);
    ws.stepMode = mode.stepMode;
    ws.status.setStatus(mode.statusText);
    bool withActions = mode.runAction != nullptr;
    pushProduction(ws, "_endfile", withActions);
    pushProduction(ws, "PROGRAM", withActions);
    ws.lastFailure = {};
    scanStep(ws);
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
        if (production == "error" || production == "range_error")
            ws.lastFailure.expected = expectedFor(top);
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
    case SymbolKind::TokenClass:
        break;
    }
    bool matches = symbolKind(top) == SymbolKind::TokenClass ? top == ws.lastTokenClass
                                                             : top == ws.lexeme.lexemeText();
    if (matches) {
        popText(ws.parseStack);
        scanStep(ws);
        return StepResult::Continued;
    }
    if (top != "error" && top != "range_error") ws.lastFailure.expected = quoted(top);
    ws.lastFailure.found = currentTokenDescription(ws);
    failRun(ws, ParseErrorText);
    return StepResult::Failed;
}
