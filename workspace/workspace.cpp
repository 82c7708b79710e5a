/*
 * Keeps the compiler's shared state consistent while a run proceeds and when it ends. Lexeme and
 * status changes store the text first, then pass it to the listener if one is set. Warnings gather
 * in the side lists during a run, and both endings show a box before returning to Idle. Only the
 * failing one also resets the workspace.
 */
#include "workspace.h"

#include <algorithm>
#include <iterator>

void LexemeField::show(std::string text) {
    text_ = std::move(text);
    if (listener_) listener_->textChanged(text_);
}

// Builds on the first 79 characters, so the result never exceeds 80: at 79 the new character
// becomes the 80th, and at 80 it replaces the last.
void LexemeField::appendLexemeChar(int code) {
    std::string text = lexemeText();
    text.push_back(code < 32 ? ' ' : static_cast<char>(code));
    show(std::move(text));
}

// With 80 characters shown this leaves 78, since the 80th is not part of the lexeme read.
void LexemeField::dropLexemeChar() {
    std::string text = lexemeText();
    if (!text.empty()) text.pop_back();
    show(std::move(text));
}

void StatusLine::setStatus(std::string_view text) {
    text_ = std::string(text.substr(0, MaxLength));
    if (listener_) listener_->textChanged(text_);
}

// Leaves the step mode, status line, last failure and lastChar alone; callers set the first two
// themselves.
void resetWorkspace(Workspace& ws) {
    ws.characters.clearLines();
    ws.states.clearLines();
    ws.tokenHistory.clearLines();
    ws.lexeme.clearLexeme();
    ws.parseStack.clearLines();
    ws.dataStack.clearLines();
    ws.symbolTable.clearLines();
    ws.quads.clearLines();
    ws.integerMemory.clearLines();
    ws.stringMemory.clearLines();
    // The lists beside the panes go with their lines; the compiled text is the compilation's
    // and stays until the next one begins.
    std::string compiledText = std::move(ws.sideLists.compiledText);
    ws.sideLists = {};
    ws.sideLists.compiledText = std::move(compiledText);
    ws.hidden.compileFinished = false;
    ws.source.select(0, 1);
    ws.registers.scanState = 0;
    ws.registers.pushbackPending = false;
}

void failRun(Workspace& ws, FailureReport report) {
    report.place = lineColumnAt(ws.source, report.token.start);
    report.detail = failureDetail(report);
    ws.hidden.lastFailure = std::move(report);
    ws.boxes.showBox(ws.hidden.lastFailure->message, BoxTitle, BoxIcon::Exclamation, BoxButtons::Ok,
                     ws.hidden.lastFailure->detail);
    // Copied out before the reset, which empties every side list except compiledText.
    std::vector<Warning> scanned;
    std::ranges::copy_if(ws.sideLists.warnings, std::back_inserter(scanned), &Warning::fromScanner);
    resetWorkspace(ws);
    ws.sideLists.warnings = std::move(scanned);
    ws.stepMode = StepMode::Idle;
    ws.status.setStatus("");
}

void finishRun(Workspace& ws, const std::string& message) {
    std::vector<Warning>& warnings = ws.sideLists.warnings;
    // Sorts the stored list itself. Warnings at the same start keep the order they were added:
    // starts 12, 5, 12 become 5, 12, 12.
    std::stable_sort(warnings.begin(), warnings.end(), [](const Warning& a, const Warning& b) {
        return a.token.start < b.token.start;
    });
    ws.boxes.showBox(message, BoxTitle, BoxIcon::Information, BoxButtons::Ok,
                     warningsDetail(warnings));
    ws.stepMode = StepMode::Idle;
    ws.status.setStatus("");
}

SourceRange currentToken(const Workspace& ws) {
    const std::vector<SourceRange>& tokens = ws.sideLists.tokenRanges;
    return tokens.empty() ? SourceRange{} : tokens.back();
}

void addWarning(Workspace& ws, SourceRange token, std::string text) {
    ws.sideLists.warnings.push_back({token, lineColumnAt(ws.source, token.start), std::move(text)});
}

void addScannerWarning(Workspace& ws, SourceRange at, std::string text) {
    addWarning(ws, at, std::move(text));
    // Relies on addWarning appending at the end. The flag is what lets the warning outlive
    // failRun.
    ws.sideLists.warnings.back().fromScanner = true;
}

std::string sourceText(const SourcePane& source) {
    std::string text;
    int length = source.textLength();
    text.reserve(static_cast<std::size_t>(length));
    // One char per position, so index i in the result is source position i.
    for (int i = 0; i < length; ++i) text.push_back(static_cast<char>(source.charAt(i)));
    return text;
}
