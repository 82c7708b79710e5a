#pragma once
// The strip left of the source text with its line numbers and the marks of single lines: the
// line breakpoints, which a click toggles, and the one line of an error. Lines count from 1, as
// the student reads them. The gutter follows the editor's scrolling and draws only what is in
// view; the breakpoints are the window's, which the gutter shows as they change.

#include <QWidget>

class Breakpoints;
class QPlainTextEdit;

class LineNumberGutter : public QWidget {
    Q_OBJECT
public:
    LineNumberGutter(QPlainTextEdit* editor, Breakpoints& breakpoints, QWidget* parent);

    int preferredWidth() const;  // room for the longest number and the marks

    int errorLine() const { return errorLine_; }  // 0: none
    void setErrorLine(int line);
    void clearErrorLine() { setErrorLine(0); }

    int lineAt(int y) const;         // 0: no line there
    QRect lineRect(int line) const;  // empty when the line is out of view

signals:
    void widthChanged();  // the number of lines needs a wider strip

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    QPlainTextEdit* editor_;
    Breakpoints& breakpoints_;
    int errorLine_ = 0;
    int digits_ = 0;
};
