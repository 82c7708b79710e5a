/*
 * Lets assistive technology read, select and edit the text of a QPlainTextEdit and find its
 * characters on the screen. Qt obtains the text and editing parts through interface_cast(), then
 * calls them with character offsets. No text or position is cached; each call asks the editor or
 * its document. Changes go through a QTextCursor: a selection shows once the cursor is set back on
 * the editor, while an edit acts on the document at once.
 */
#include "plain_text_accessible.h"

#include <QAccessibleWidget>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>

namespace {

class PlainTextAccessible : public QAccessibleWidget,
                            public QAccessibleTextInterface,
                            public QAccessibleEditableTextInterface {
public:
    explicit PlainTextAccessible(QPlainTextEdit* edit)
        : QAccessibleWidget(edit, QAccessible::EditableText) {}

    // The result is a bare void pointer and the bases lie at different addresses within the
    // object, so each case must cast to the exact interface asked for. A read-only editor falls
    // through to the base class and offers no editing.
    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
        if (type == QAccessible::EditableTextInterface && !edit()->isReadOnly())
            return static_cast<QAccessibleEditableTextInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QString text(QAccessible::Text t) const override {
        return t == QAccessible::Value ? edit()->toPlainText() : QAccessibleWidget::text(t);
    }
    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        s.multiLine = true;
        s.readOnly = edit()->isReadOnly();
        s.editable = !s.readOnly;
        s.selectableText = true;
        return s;
    }

    // The editor has at most one selection, so any index but 0 yields the empty range 0 to 0, as
    // does having nothing selected.
    void selection(int index, int* start, int* end) const override {
        QTextCursor c = edit()->textCursor();
        bool any = index == 0 && c.hasSelection();
        *start = any ? c.selectionStart() : 0;
        *end = any ? c.selectionEnd() : 0;
    }
    int selectionCount() const override { return edit()->textCursor().hasSelection() ? 1 : 0; }
    // With room for only one selection, adding one replaces the current one.
    void addSelection(int start, int end) override { setSelection(0, start, end); }
    void removeSelection(int) override {
        QTextCursor c = edit()->textCursor();
        // textCursor() returns a copy, so clearing it changes nothing on the screen until it is
        // set back.
        c.clearSelection();
        edit()->setTextCursor(c);
    }
    // The anchor goes to start and the cursor to end. In a text of 5 characters, 2 to 99 selects 2
    // to 5.
    void setSelection(int, int start, int end) override {
        QTextCursor c = cursorAt(start);
        c.setPosition(std::clamp(end, 0, characterCount()), QTextCursor::KeepAnchor);
        edit()->setTextCursor(c);
    }
    int cursorPosition() const override { return edit()->textCursor().position(); }
    void setCursorPosition(int position) override { edit()->setTextCursor(cursorAt(position)); }
    // The end is exclusive: 1 to 3 of "hello" is "el".
    QString text(int start, int end) const override {
        return edit()->toPlainText().mid(start, end - start);
    }
    // The document counts a closing paragraph separator that is no part of the text, so "hello"
    // counts 6 there and 5 here, and an empty editor 0.
    int characterCount() const override { return edit()->document()->characterCount() - 1; }

    // The editor's own cursor rectangle: the document's block layouts all stand at the top of
    // a plain text editor, so their positions say nothing of a line's place.
    QRect characterRect(int offset) const override {
        // The offset just past the last character is allowed, as the cursor can stand there.
        if (offset < 0 || offset > characterCount()) return {};
        QRect at = edit()->cursorRect(cursorAt(offset));
        QTextCursor next = cursorAt(offset);
        int width = 0;
        // The width is the distance to the next cursor place: from 40 to 48 makes 8. At a line's
        // end the next place is in another block, and where a line wraps it lies further left;
        // both give the minimum of 1.
        if (next.movePosition(QTextCursor::NextCharacter) &&
            next.block() == cursorAt(offset).block())
            width = edit()->cursorRect(next).left() - at.left();
        QRect box(at.left(), at.top(), std::max(width, 1), at.height());
        return {edit()->viewport()->mapToGlobal(box.topLeft()), box.size()};
    }
    int offsetAtPoint(const QPoint& point) const override {
        QPoint inView = edit()->viewport()->mapFromGlobal(point);
        // cursorForPosition() would give the nearest character even for a point outside, so such
        // points are turned away first.
        if (!edit()->viewport()->rect().contains(inView)) return -1;
        return edit()->cursorForPosition(inView).position();
    }
    void scrollToSubstring(int start, int) override {
        QTextBlock block = edit()->document()->findBlock(start);
        QScrollBar* down = edit()->verticalScrollBar();
        if (down->value() > block.firstLineNumber() ||
            edit()->cursorRect(cursorAt(start)).bottom() > edit()->viewport()->height())
            down->setValue(block.firstLineNumber());
    }
    // Reports the whole text as a single run without attributes, stretched to take in an offset
    // beyond the end.
    QString attributes(int offset, int* start, int* end) const override {
        *start = 0;
        *end = std::max(offset, characterCount());
        return {};
    }

    void deleteText(int start, int end) override { replaceText(start, end, {}); }
    void insertText(int offset, const QString& text) override { replaceText(offset, offset, text); }
    // Inserting text replaces what the cursor has selected: 1 to 3 of "hello" with "a" gives
    // "halo". Deletion passes an empty text, and insertion an empty range.
    void replaceText(int start, int end, const QString& text) override {
        QTextCursor c = cursorAt(start);
        c.setPosition(std::clamp(end, 0, characterCount()), QTextCursor::KeepAnchor);
        c.insertText(text);
    }

private:
    QPlainTextEdit* edit() const { return static_cast<QPlainTextEdit*>(widget()); }
    // A separate cursor on the document, so moving it leaves the editor's own cursor and selection
    // alone.
    QTextCursor cursorAt(int offset) const {
        QTextCursor c(edit()->document());
        c.setPosition(std::clamp(offset, 0, characterCount()));
        return c;
    }
};

// Qt tries a widget's class name and then those of its base classes until a factory answers, so
// subclasses of the editor can be served too. Null lets the search go on.
QAccessibleInterface* plainTextFactory(const QString& className, QObject* object) {
    if (className == QLatin1String("QPlainTextEdit") && object && object->isWidgetType())
        return new PlainTextAccessible(static_cast<QPlainTextEdit*>(object));
    return nullptr;
}

}  // namespace

void installPlainTextAccessibility() {
    static bool installed = false;
    if (installed) return;
    QAccessible::installFactory(plainTextFactory);
    installed = true;
}
