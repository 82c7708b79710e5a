#pragma once
// The Source Code pane: a bordered frame filled by a plain text editor, and the core's
// SourcePane. The scanner reads every character through charAt and moves the selection after
// each one, so both work on a Latin-1 copy of the text in memory (CR LF line breaks), renewed
// on every change of the editor's text; the editor shows the selection when the window
// catches up.

#include <QFrame>
#include <QTextEdit>
#include <string>

#include "memory_source.h"
#include "refresh_later.h"
#include "source_positions.h"

class QPlainTextEdit;

class SourceEditor : public QFrame, public MemorySource {
    Q_OBJECT
public:
    explicit SourceEditor(QWidget* parent);
    ~SourceEditor() override;

    QPlainTextEdit* editor() const { return editor_; }
    const std::string& latin1Text() const { return text(); }  // CR LF line breaks
    void setLatin1Text(const std::string& text);  // the whole text; not an edit of the user's
    bool hasNonLatin1() const { return nonLatin1_; }  // such characters read as '?'
    void refresh();  // shows the selection that the core has set
    int editorPosition(int corePosition) const { return positions_.toEditor(corePosition); }

    void select(int start, int end) override;  // shown when the window catches up
    // Marks the line and the word at a source position in the colour, the read position
    // untouched, and scrolls it into view; a position below 0 takes the mark away.
    void markRunPlace(int position, const QColor& colour);
    // The error marks' underlines (ErrorMarks): shown with the run's place, beneath it.
    void setErrorMarks(QList<QTextEdit::ExtraSelection> marks);

signals:
    void edited();  // every edit the user makes

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void documentChanged();
    void cursorMoved();
    void showSelection();
    void showMarks();

    QPlainTextEdit* editor_;
    QList<QTextEdit::ExtraSelection> errorMarks_;
    QList<QTextEdit::ExtraSelection> runPlace_;
    SourcePositions positions_;
    bool nonLatin1_ = false;
    bool replacing_ = false;  // setLatin1Text is at work
    bool showing_ = false;    // the cursor moves because the core's selection is shown
    bool following_ = false;  // the selection follows the editor's, nothing to show
    RefreshLater later_{this, [this] { showSelection(); }};
};
