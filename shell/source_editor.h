#pragma once
// The Source Code pane: a bordered frame holding the line-number gutter and a plain text
// editor, and the core's SourcePane. The scanner reads every character through charAt and
// moves the selection after each one, so both work on a Latin-1 copy of the text in memory
// (CR LF line breaks), renewed on every change of the editor's text.
//
// The core's selection is the reader's, not the user's: it shows as a highlight of its own on
// the character that will be delivered next, and the user's cursor and selection move freely
// without touching it. An edit restarts the reading through the modified flag.

#include <QFrame>
#include <QTextEdit>
#include <string>

#include "memory_source.h"
#include "refresh_later.h"
#include "source_positions.h"

class Breakpoints;
class LineNumberGutter;
class QPlainTextEdit;
struct Workspace;

class SourceEditor : public QFrame, public MemorySource {
    Q_OBJECT
public:
    SourceEditor(Breakpoints& breakpoints, QWidget* parent);  // the gutter's line breakpoints
    ~SourceEditor() override;

    QPlainTextEdit* editor() const { return editor_; }
    LineNumberGutter* gutter() const { return gutter_; }
    // With the workspace bound, the marker also knows a pushed-back character and an edit.
    void bind(const Workspace& ws) { ws_ = &ws; }
    const std::string& latin1Text() const { return text(); }  // CR LF line breaks
    void setLatin1Text(const std::string& text);      // the whole text; not an edit of the user's
    bool hasNonLatin1() const { return nonLatin1_; }  // such characters read as '?'
    void refresh();  // shows the read marker where the core has it now

    int readMarker() const { return marker_; }  // the core position highlighted; -1 before any
    int cursorPosition() const;                 // the user's text cursor, in the core's positions
    int lineOf(int position) const;             // the line (from 1) holding a core position
    int editorPosition(int corePosition) const { return positions_.toEditor(corePosition); }

    void select(int start, int end) override;  // shown when the window catches up
    // Marks the line and the word at a source position in the colour, the read position
    // untouched, and scrolls it into view; a position below 0 takes the mark away.
    void markRunPlace(int position, const QColor& colour);
    const QList<QTextEdit::ExtraSelection>& runMarks() const { return runPlace_; }
    // The error marks' underlines (ErrorMarks): shown with the run's place, beneath it.
    void setErrorMarks(QList<QTextEdit::ExtraSelection> marks);
    const QList<QTextEdit::ExtraSelection>& errorMarks() const { return errorMarks_; }
    // The source range [start, end) of the node clicked in the Tree window, in the colour and
    // scrolled into view; a start below 0 takes the mark away.
    void markTokens(int start, int end, const QColor& colour);

signals:
    void edited();    // every edit the user makes
    void replaced();  // the whole text was set: New, Open

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void documentChanged();
    void placeChildren();
    void showReadMarker();
    void showMarks();
    void keepLineInView(int line);

    QPlainTextEdit* editor_;
    LineNumberGutter* gutter_;
    const Workspace* ws_ = nullptr;
    QList<QTextEdit::ExtraSelection> errorMarks_;
    QList<QTextEdit::ExtraSelection> treeTokens_;
    QList<QTextEdit::ExtraSelection> readMarker_;  // empty at the end of the text
    QList<QTextEdit::ExtraSelection> runPlace_;
    SourcePositions positions_;
    bool nonLatin1_ = false;
    bool replacing_ = false;  // setLatin1Text is at work
    int marker_ = -1;
    RefreshLater later_{this, [this] { showReadMarker(); }};
};
