#pragma once
// Colours the Source Code pane as the scanner sees the program: keywords, names, numbers,
// strings, comments and relational operators, found by the scanner's own automaton
// (scanText), so the colours cannot disagree with what Scan accepts. A comment or string that
// runs past a line's end carries the automaton's state into the next line.

#include <QSyntaxHighlighter>

class SourceHighlighter : public QSyntaxHighlighter {
public:
    explicit SourceHighlighter(QTextDocument* document);

protected:
    void highlightBlock(const QString& text) override;
};
