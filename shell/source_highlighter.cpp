#include "source_highlighter.h"

#include <string_view>

#include "scanner.h"
#include "token_spans.h"

namespace {

struct Colouring {
    std::string_view tokenClass;  // "keyword": every reserved word
    QColor colour;
    bool bold;
    bool italic;
};

// Dark enough on white to read on a projector.
// clang-format off
const Colouring Colourings[] = {
    {"keyword",     QColor(0, 0, 160),   true,  false},
    {"_identifier", QColor(0, 90, 110),  false, false},
    {"_number",     QColor(150, 0, 150), false, false},
    {"_string",     QColor(0, 120, 0),   false, false},
    {"_comment",    QColor(110, 110, 110), false, true},
    {"_relop",      QColor(170, 60, 0),  true,  false},
};
// clang-format on

const Colouring* colouringOf(const std::string& tokenClass) {
    std::string_view key = isKeyword(tokenClass) ? "keyword" : std::string_view(tokenClass);
    for (const Colouring& c : Colourings)
        if (c.tokenClass == key) return &c;
    return nullptr;
}

}  // namespace

SourceHighlighter::SourceHighlighter(QTextDocument* document) : QSyntaxHighlighter(document) {}

// The line as the scanner reads it: Latin-1 (other characters read as '?'), ended by CR LF.
void SourceHighlighter::highlightBlock(const QString& text) {
    QByteArray line = text.toLatin1() + "\r\n";
    int before = previousBlockState();
    ScannedText scanned =
        scanText(std::string_view(line.constData(), static_cast<std::size_t>(line.size())),
                 before < 0 ? 0 : before);
    for (const TokenSpan& token : scanned.tokens) {
        const Colouring* colouring = colouringOf(token.tokenClass);
        if (!colouring) continue;
        QTextCharFormat format;
        format.setForeground(colouring->colour);
        if (colouring->bold) format.setFontWeight(QFont::Bold);
        format.setFontItalic(colouring->italic);
        setFormat(token.start, std::min(token.length, static_cast<int>(text.size()) - token.start),
                  format);
    }
    setCurrentBlockState(scanned.endState);
}
