#include "workspace.h"

void LexemeField::show(std::string text) {
    text_ = std::move(text);
    if (listener_) listener_->textChanged(text_);
}

void LexemeField::appendLexemeChar(int code) {
    std::string text = lexemeText();
    text.push_back(code < 32 ? ' ' : static_cast<char>(code));
    show(std::move(text));
}

void LexemeField::dropLexemeChar() {
    std::string text = lexemeText();
    if (!text.empty()) text.pop_back();
    show(std::move(text));
}

void StatusLine::setStatus(std::string_view text) {
    text_ = std::string(text.substr(0, MaxLength));
    if (listener_) listener_->textChanged(text_);
}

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
    ws.quadPositions.clear();
    ws.compileFinished = false;
    ws.source.select(0, 1);
    ws.scanState = 0;
    ws.pushbackPending = false;
}

void failRun(Workspace& ws, const std::string& message) {
    ws.lastFailure.message = message;
    ws.lastFailure.position = ws.tokenStart;
    ws.boxes.showBox(message, BoxTitle, BoxIcon::Exclamation, BoxButtons::Ok);
    resetWorkspace(ws);
    ws.stepMode = StepMode::Idle;
    ws.status.setStatus("");
}

void finishRun(Workspace& ws, const std::string& message) {
    ws.boxes.showBox(message, BoxTitle, BoxIcon::Information, BoxButtons::Ok);
    ws.stepMode = StepMode::Idle;
    ws.status.setStatus("");
}

std::string sourceText(const SourcePane& source) {
    std::string text;
    int length = source.textLength();
    text.reserve(static_cast<std::size_t>(length));
    for (int i = 0; i < length; ++i) text.push_back(static_cast<char>(source.charAt(i)));
    return text;
}
