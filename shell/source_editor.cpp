#include "source_editor.h"

#include <QEvent>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QScrollBar>

#include "source_highlighter.h"

SourceEditor::SourceEditor(QWidget* parent) : QFrame(parent), editor_(new QPlainTextEdit(this)) {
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
    // The highlight is the scanner's read position: it must show while a button has the focus.
    QPalette palette = editor_->palette();
    for (QPalette::ColorRole role : {QPalette::Highlight, QPalette::HighlightedText})
        palette.setColor(QPalette::Inactive, role, palette.color(QPalette::Active, role));
    editor_->setPalette(palette);
    setFocusProxy(editor_);
    for (QObject* part : {static_cast<QObject*>(editor_), static_cast<QObject*>(editor_->viewport()),
                          static_cast<QObject*>(editor_->verticalScrollBar())})
        part->installEventFilter(this);
    connect(editor_->document(), &QTextDocument::contentsChanged, this,
            &SourceEditor::documentChanged);
    connect(editor_, &QPlainTextEdit::cursorPositionChanged, this, &SourceEditor::cursorMoved);
    connect(editor_, &QPlainTextEdit::selectionChanged, this, &SourceEditor::cursorMoved);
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
}

void SourceEditor::refresh() { later_.runNow(); }

void SourceEditor::select(int start, int end) {
    MemorySource::select(start, end);
    if (!following_) later_.request();
}

void SourceEditor::setErrorMarks(QList<QTextEdit::ExtraSelection> marks) {
    errorMarks_ = std::move(marks);
    showMarks();
}

void SourceEditor::showMarks() { editor_->setExtraSelections(errorMarks_ + runPlace_); }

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
        // The editor's own cursor is the read position, so the view scrolls by its bar.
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
    // The editor's own border lies on the pane's, so the pane shows one line around the text.
    int line = lineWidth();
    editor_->setGeometry(contentsRect().adjusted(-line, -line, line, line));
}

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
    following_ = true;
    if (byUser) edit(std::move(latin1));
    else setText(std::move(latin1));
    following_ = false;
    cursorMoved();  // the editor moves its cursor before it reports the new text
    if (byUser) emit edited();
}

void SourceEditor::cursorMoved() {
    if (showing_) return;
    QTextCursor cursor = editor_->textCursor();
    MemorySource::select(positions_.toCore(cursor.selectionStart()),
                         positions_.toCore(cursor.selectionEnd()));
}

void SourceEditor::showSelection() {
    QTextCursor cursor(editor_->document());
    cursor.setPosition(positions_.toEditor(selectionStart()));
    cursor.setPosition(positions_.toEditor(selectionEnd()), QTextCursor::KeepAnchor);
    showing_ = true;
    editor_->setTextCursor(cursor);
    showing_ = false;
}
