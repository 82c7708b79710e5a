/*
 * Colours one line at a time by running the scanner over it, with the block state handing the
 * automaton's state from line to line.
 */
#include "source_highlighter.h"

#include <string_view>

#include "token_colours.h"
#include "token_spans.h"

SourceHighlighter::SourceHighlighter(QTextDocument* document) : QSyntaxHighlighter(document) {}

// The line as the scanner reads it: Latin-1 (other characters read as '?'), ended by CR LF.
void SourceHighlighter::highlightBlock(const QString& text) {
    QByteArray line = text.toLatin1() + "\r\n";
    // Qt gives -1 when no earlier line has set a state; the scan then starts in state 0.
    int before = previousBlockState();
    ScannedText scanned =
        scanText(std::string_view(line.constData(), static_cast<std::size_t>(line.size())),
                 before < 0 ? 0 : before);
    for (const TokenSpan& token : scanned.tokens) {
        int index = colouringIndex(token.tokenClass);
        if (index < 0) continue;
        const TokenColouring& colouring = TokenColourings[static_cast<std::size_t>(index)];
        QTextCharFormat format;
        format.setForeground(QColor(colouring.red, colouring.green, colouring.blue));
        if (colouring.bold) format.setFontWeight(QFont::Bold);
        format.setFontItalic(colouring.italic);
        // A token can reach into the added CR LF, which the editor's line lacks: in a line of 10
        // characters, a token at 8 of length 4 is cut to 2.
        setFormat(token.start, std::min(token.length, static_cast<int>(text.size()) - token.start),
                  format);
    }
    setCurrentBlockState(scanned.endState);
}
