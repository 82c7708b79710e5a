#include "source_editor.h"

#include <QEvent>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextBlock>

#include "line_number_gutter.h"
#include "plain_text_accessible.h"
#include "source_highlighter.h"
#include "source_reader.h"

namespace {

const QColor ReadMarkerColour(255, 200, 60);

}  // namespace

SourceEditor::SourceEditor(Breakpoints& breakpoints, QWidget* parent)
    : QFrame(parent),
      editor_(new QPlainTextEdit(this)),
      gutter_(new LineNumberGutter(editor_, breakpoints, this)) {
    installPlainTextAccessibility();
    setFrameStyle(QFrame::Box | QFrame::Plain);
    setLineWidth(1);
    editor_->setFrameStyle(QFrame::Box | QFrame::Plain);
    editor_->setLineWidth(1);
    editor_->setLineWrapMode(QPlainTextEdit::NoWrap);
    editor_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);  // long lines scroll sideways
    // Tab moves on to the next control; Ctrl+Tab types a tab.
    editor_->setTabChangesFocus(true);
    new SourceHighlighter(editor_->document());
    editor_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setFocusProxy(editor_);
    for (QObject* part :
         {static_cast<QObject*>(editor_), static_cast<QObject*>(editor_->viewport()),
          static_cast<QObject*>(editor_->verticalScrollBar()), static_cast<QObject*>(gutter_)})
        part->installEventFilter(this);
    connect(editor_->document(), &QTextDocument::contentsChanged, this,
            &SourceEditor::documentChanged);
    connect(gutter_, &LineNumberGutter::widthChanged, this, &SourceEditor::placeChildren);
}

// The document goes after this object; its last signals must not reach it.
SourceEditor::~SourceEditor() {
    editor_->document()->disconnect(this);
    editor_->disconnect(this);
}

void SourceEditor::setLatin1Text(const std::string& text) {
    QString plain;
    plain.reserve(static_cast<qsizetype>(text.size()));
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c == '\r' || c == '\n') {
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
            plain += QLatin1Char('\n');
        } else {
            plain += QLatin1Char(c);
        }
    }
    replacing_ = true;
    editor_->setPlainText(plain);
    replacing_ = false;
    emit replaced();
}

void SourceEditor::refresh() {
    later_.request();
    later_.runNow();
}

int SourceEditor::cursorPosition() const {
    return positions_.toCore(editor_->textCursor().position());
}

int SourceEditor::lineOf(int position) const {
    return editor_->document()->findBlock(positions_.toEditor(position)).blockNumber() + 1;
}

void SourceEditor::select(int start, int end) {
    MemorySource::select(start, end);
    later_.request();
}

void SourceEditor::setErrorMarks(QList<QTextEdit::ExtraSelection> marks) {
    errorMarks_ = std::move(marks);
    showMarks();
}

// The kinds of marks can stand on one character: the error underlines lowest, then the tree's
// tokens and the read marker, the run's place on top.
void SourceEditor::showMarks() {
    editor_->setExtraSelections(errorMarks_ + treeTokens_ + readMarker_ + runPlace_);
}

void SourceEditor::markTokens(int start, int end, const QColor& colour) {
    QList<QTextEdit::ExtraSelection> marks;
    if (start >= 0) {
        QTextEdit::ExtraSelection tokens{QTextCursor(editor_->document()), {}};
        tokens.cursor.setPosition(positions_.toEditor(start));
        tokens.cursor.setPosition(positions_.toEditor(end), QTextCursor::KeepAnchor);
        tokens.format.setBackground(colour);
        marks = {tokens};
        keepLineInView(tokens.cursor.blockNumber() + 1);
    }
    treeTokens_ = std::move(marks);
    showMarks();
}

void SourceEditor::markRunPlace(int position, const QColor& colour) {
    QList<QTextEdit::ExtraSelection> marks;
    if (position >= 0) {
        QTextCursor at(editor_->document());
        at.setPosition(positions_.toEditor(position));
        QTextEdit::ExtraSelection line{at, {}};
        line.format.setBackground(colour.lighter(118));
        line.format.setProperty(QTextFormat::FullWidthSelection, true);
        QTextEdit::ExtraSelection word{at, {}};
        word.cursor.movePosition(QTextCursor::EndOfWord, QTextCursor::KeepAnchor);
        if (!word.cursor.hasSelection())
            word.cursor.movePosition(QTextCursor::NextCharacter, QTextCursor::KeepAnchor);
        word.format.setBackground(colour);
        marks = {line, word};
        // The view scrolls by its bar, so that the user's cursor stays where it is.
        QScrollBar* bar = editor_->verticalScrollBar();
        int lines = editor_->viewport()->height() / editor_->fontMetrics().height();
        if (at.blockNumber() < bar->value() || at.blockNumber() >= bar->value() + lines)
            bar->setValue(at.blockNumber() - lines / 2);
    }
    runPlace_ = std::move(marks);
    showMarks();
}

void SourceEditor::resizeEvent(QResizeEvent* event) {
    QFrame::resizeEvent(event);
    placeChildren();
}

// The gutter stands left of the text; the editor's own border lies on the pane's, so the pane
// shows one line around the text and one between numbers and text.
void SourceEditor::placeChildren() {
    QRect client = contentsRect();
    int width = gutter_->preferredWidth();
    gutter_->setGeometry(client.left(), client.top(), width, client.height());
    int line = lineWidth();  // thicker with the zoom
    editor_->setGeometry(client.adjusted(width - line, -line, line, line));
}

// The vertical scroll bar counts lines, so the line's number is all it takes.
void SourceEditor::keepLineInView(int line) {
    QScrollBar* bar = editor_->verticalScrollBar();
    int first = bar->value();
    int shown = std::max(1, bar->pageStep());
    if (line - 1 < first)
        bar->setValue(line - 1);
    else if (line - 1 >= first + shown)
        bar->setValue(line - shown);
}

// The gutter's numbers follow the text's font, so that a larger text keeps them in line.
bool SourceEditor::eventFilter(QObject* watched, QEvent* event) {
    if (watched == editor_ && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Tab && key->modifiers() == Qt::ControlModifier) {
            editor_->insertPlainText("\t");
            return true;
        }
    }
    if (event->type() == QEvent::MouseButtonPress) {
        raise();
        show();
    }
    if (watched == editor_ && event->type() == QEvent::FontChange) {
        gutter_->setFont(editor_->font());
        placeChildren();
    }
    return QFrame::eventFilter(watched, event);
}

// Compares the new text with the old because the document also reports changes of format.
void SourceEditor::documentChanged() {
    QString raw = editor_->document()->toRawText();
    std::string latin1;
    latin1.reserve(static_cast<std::size_t>(raw.size()));
    std::vector<int> breaks;
    nonLatin1_ = false;
    for (qsizetype i = 0; i < raw.size(); ++i) {
        char16_t c = raw[i].unicode();
        if (c == QChar::ParagraphSeparator || c == QChar::LineSeparator) {
            breaks.push_back(static_cast<int>(i));
            latin1 += "\r\n";
        } else if (c < 256) {
            latin1 += static_cast<char>(c);
        } else {
            latin1 += '?';
            nonLatin1_ = true;
        }
    }
    positions_ = SourcePositions(std::move(breaks));
    bool byUser = !replacing_ && latin1 != text();
    if (byUser)
        edit(std::move(latin1));
    else
        setText(std::move(latin1));
    later_.request();
    if (byUser) emit edited();
}

// A line break is one character in the editor: the marker then covers the line's end. A
// marker that moves is scrolled into view, as the reader's selection used to be.
void SourceEditor::showReadMarker() {
    int position = ws_ ? nextReadPosition(*ws_) : selectionStart();
    if (position != marker_) keepLineInView(lineOf(position));
    marker_ = position;
    readMarker_.clear();
    if (position < textLength()) {
        QTextEdit::ExtraSelection mark;
        mark.cursor = QTextCursor(editor_->document());
        mark.cursor.setPosition(positions_.toEditor(position));
        mark.cursor.setPosition(positions_.toEditor(position) + 1, QTextCursor::KeepAnchor);
        mark.format.setBackground(ReadMarkerColour);
        mark.format.setForeground(Qt::black);
        readMarker_.append(mark);
    }
    showMarks();
}
