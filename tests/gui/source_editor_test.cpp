// The Source Code pane as the core's SourcePane, on the real editor: positions that count a
// line break as two, the reader's walk through the text, Latin-1, the modified flag, the read
// marker apart from the user's cursor, the user's clicks and typing, the line-number gutter
// and how the editor sits in its pane.

#include <QPlainTextEdit>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTextBlock>
#include <QTextLayout>

#include "breakpoints.h"
#include "gui_helpers.h"
#include "line_number_gutter.h"
#include "source_editor.h"
#include "source_reader.h"

class SourceEditorTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void readerWalksTheText_data();
    void readerWalksTheText();
    void selectionIsCutAndShown();
    void latin1TextKeepsLineBreaksAsCrLf();
    void charactersBeyondLatin1ReadAsQuestionMarks();
    void typingIsAnEditAndRestartsTheReader();
    void clickLeavesTheReaderAlone();
    void markerShowsThePushedBackCharacter();
    void gutterNumbersLinesAndTogglesBreakpoints();
    void editorFillsItsPane();
    void longLinesScrollSideways();
    void coloursFollowTheScanner();

private:
    std::unique_ptr<Breakpoints> breakpoints_;  // new for each editor, which listens to it
    std::unique_ptr<SourceEditor> source_;
    std::unique_ptr<HeadlessBoxes> boxes_;
    std::unique_ptr<Workspace> ws_;
};

void SourceEditorTest::init() {
    breakpoints_ = std::make_unique<Breakpoints>();
    source_ = std::make_unique<SourceEditor>(*breakpoints_, nullptr);
    source_->resize(206, 192);
    source_->show();
    QVERIFY(QTest::qWaitForWindowExposed(source_.get()));
    boxes_ = std::make_unique<HeadlessBoxes>();
    ws_ = std::make_unique<Workspace>(*source_, *boxes_);
}

void SourceEditorTest::cleanup() {
    ws_.reset();
    boxes_.reset();
    source_.reset();
    breakpoints_.reset();
}

void SourceEditorTest::readerWalksTheText_data() {
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QList<int>>("codes");
    QTest::addColumn<QList<int>>("starts");  // the selection's start after each read
    QTest::newRow("two lines") << QByteArray("ab\r\nc") << QList<int>{97, 98, 0, 99, 26, 97}
                               << QList<int>{1, 2, 4, 5, 0, 1};
    QTest::newRow("empty middle line")
        << QByteArray("a\r\n\r\nb") << QList<int>{97, 0, 0, 98, 26} << QList<int>{1, 3, 5, 6, 0};
    QTest::newRow("ends with a break")
        << QByteArray("x\r\n") << QList<int>{120, 0, 26} << QList<int>{1, 3, 0};
    QTest::newRow("empty") << QByteArray() << QList<int>{26, 26} << QList<int>{0, 0};
    QTest::newRow("tab and Latin-1")
        << QByteArray("\t\xe9") << QList<int>{9, 233, 26} << QList<int>{1, 2, 0};
}

void SourceEditorTest::readerWalksTheText() {
    QFETCH(QByteArray, text);
    QFETCH(QList<int>, codes);
    QFETCH(QList<int>, starts);
    source_->setLatin1Text(text.toStdString());
    QCOMPARE(source_->textLength(), text.size());
    for (int i = 0; i < codes.size(); ++i) {
        QCOMPARE(readSourceChar(*ws_), codes[i]);
        QCOMPARE(source_->selectionStart(), starts[i]);
    }
}

QPair<int, int> markerShown(const SourceEditor& source) {
    QList<QTextEdit::ExtraSelection> marks = source.editor()->extraSelections();
    if (marks.isEmpty()) return {-1, -1};
    return {marks[0].cursor.selectionStart(), marks[0].cursor.selectionEnd()};
}

// The core's selection shows as the read marker when the editor catches up, apart from the
// user's cursor; a break is one character there, and the end of the text has none.
void SourceEditorTest::selectionIsCutAndShown() {
    source_->setLatin1Text("ab\r\nc");
    struct Case {
        int start, end, coreStart, coreEnd, shownStart, shownEnd;
    };
    // clang-format off
    const Case cases[] = {
        {4, 5, 4, 5, 3, 4},     // c
        {2, 3, 2, 3, 2, 3},     // the line break, highlighted as one character
        {0, 99, 0, 5, 0, 1},    // cut back to the text; the marker is one character
        {5, 6, 5, 5, -1, -1},   // at the end: nothing to mark
    };
    // clang-format on
    for (const Case& c : cases) {
        source_->select(c.start, c.end);
        source_->refresh();
        QCOMPARE(source_->selectionStart(), c.coreStart);
        QCOMPARE(source_->selectionEnd(), c.coreEnd);
        QCOMPARE(markerShown(*source_), qMakePair(c.shownStart, c.shownEnd));
        QCOMPARE(source_->editor()->textCursor().position(), 0);
    }
}

void SourceEditorTest::latin1TextKeepsLineBreaksAsCrLf() {
    source_->setLatin1Text("a\r\n\r\nb\xff");
    QCOMPARE(source_->latin1Text(), std::string("a\r\n\r\nb\xff"));
    QCOMPARE(source_->editor()->toPlainText(), QString("a\n\nb\u00ff"));
    source_->setLatin1Text("lone\nfeed\rreturn");
    QCOMPARE(source_->latin1Text(), std::string("lone\r\nfeed\r\nreturn"));
    QVERIFY(!source_->hasNonLatin1());
}

void SourceEditorTest::charactersBeyondLatin1ReadAsQuestionMarks() {
    source_->editor()->setPlainText(QString("x\u20acy"));
    QCOMPARE(source_->latin1Text(), std::string("x?y"));
    QCOMPARE(source_->charAt(1), 63);
    QVERIFY(source_->hasNonLatin1());
}

// Typing sets the reader's flag and says so; replacing the whole text does neither. The next
// read after an edit starts again at the first character and clears the flag.
void SourceEditorTest::typingIsAnEditAndRestartsTheReader() {
    QSignalSpy edits(source_.get(), &SourceEditor::edited);
    source_->setLatin1Text("ab");
    QCOMPARE(edits.count(), 0);
    QVERIFY(!source_->isModified());
    QCOMPARE(readSourceChar(*ws_), 97);
    QCOMPARE(readSourceChar(*ws_), 98);
    QPlainTextEdit* editor = source_->editor();
    editor->setFocus();
    editor->moveCursor(QTextCursor::End);
    QTest::keyClicks(editor, "c");
    QTest::keyClick(editor, Qt::Key_Return);
    QTest::keyClick(editor, Qt::Key_D);
    QCOMPARE(edits.count(), 3);
    QVERIFY(source_->isModified());
    QCOMPARE(source_->latin1Text(), std::string("abc\r\nd"));
    QCOMPARE(source_->selectionStart(), 2);  // the reader's, not the caret's
    QCOMPARE(readSourceChar(*ws_), 97);
    QVERIFY(!source_->isModified());
    source_->setLatin1Text("xy");
    QCOMPARE(edits.count(), 3);
}

// A click places the user's cursor and leaves the reader where it was.
void SourceEditorTest::clickLeavesTheReaderAlone() {
    source_->setLatin1Text("ab\r\ncd");
    source_->bind(*ws_);
    QCOMPARE(readSourceChar(*ws_), 97);
    source_->refresh();
    QPlainTextEdit* editor = source_->editor();
    QTextCursor atD(editor->document());
    atD.setPosition(4);  // d, in the editor's count
    QPoint at = editor->cursorRect(atD).center() + QPoint(1, 0);
    QTest::mouseClick(editor->viewport(), Qt::LeftButton, {}, at);
    QCOMPARE(source_->cursorPosition(), 5);  // after d, with the break counted twice
    QCOMPARE(source_->selectionStart(), 1);
    QCOMPARE(source_->selectionEnd(), 2);
    source_->refresh();
    QCOMPARE(markerShown(*source_), qMakePair(1, 2));
    QCOMPARE(readSourceChar(*ws_), 98);
}

// A character given back is the next one delivered, so the marker stands on it.
void SourceEditorTest::markerShowsThePushedBackCharacter() {
    source_->setLatin1Text("ab\r\ncd");
    source_->bind(*ws_);
    source_->refresh();
    QCOMPARE(source_->readMarker(), 0);
    readSourceChar(*ws_);
    readSourceChar(*ws_);
    ws_->hidden.lastCharPosition = 1;
    ws_->registers.pushbackPending = true;
    source_->refresh();
    QCOMPARE(source_->readMarker(), 1);
    QCOMPARE(markerShown(*source_), qMakePair(1, 2));
    ws_->registers.pushbackPending = false;
    source_->refresh();
    QCOMPARE(markerShown(*source_), qMakePair(2, 3));  // the line break
    QCOMPARE(source_->lineOf(2), 1);
    QCOMPARE(source_->lineOf(4), 2);
}

// One number per line; a click on a number toggles its breakpoint; the error mark is one line.
void SourceEditorTest::gutterNumbersLinesAndTogglesBreakpoints() {
    source_->setLatin1Text("a\r\nb\r\nc");
    LineNumberGutter* gutter = source_->gutter();
    int changes = 0;
    breakpoints_->addListener([&changes] { ++changes; });
    QRect second = gutter->lineRect(2);
    QVERIFY(!second.isEmpty());
    QCOMPARE(gutter->lineAt(second.center().y()), 2);
    QTest::mouseClick(gutter, Qt::LeftButton, {}, second.center());
    QCOMPARE(breakpoints_->lines(), std::set<int>{2});
    QTest::mouseClick(gutter, Qt::LeftButton, {}, gutter->lineRect(3).center());
    QTest::mouseClick(gutter, Qt::LeftButton, {}, second.center());
    QCOMPARE(breakpoints_->lines(), std::set<int>{3});
    QCOMPARE(changes, 3);
    QCOMPARE(gutter->lineAt(gutter->lineRect(3).bottom() + 5), 0);  // below the last line
    gutter->setErrorLine(2);
    QCOMPARE(gutter->errorLine(), 2);
    gutter->clearErrorLine();
    QCOMPARE(gutter->errorLine(), 0);
}

// The gutter fills the left of the pane; the editor the rest, its border on the pane's.
void SourceEditorTest::editorFillsItsPane() {
    QPlainTextEdit* editor = source_->editor();
    LineNumberGutter* gutter = source_->gutter();
    QRect client = source_->contentsRect();
    QCOMPARE(client, QRect(1, 1, 204, 190));
    int width = gutter->preferredWidth();
    QCOMPARE(gutter->geometry(), QRect(1, 1, width, 190));
    QCOMPARE(editor->geometry(), client.adjusted(width - 1, -1, 1, 1));
    QCOMPARE(editor->lineWrapMode(), QPlainTextEdit::NoWrap);
    QCOMPARE(editor->horizontalScrollBarPolicy(), Qt::ScrollBarAsNeeded);
    QCOMPARE(editor->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    QCOMPARE(source_->focusProxy(), editor);
    std::string hundredLines;
    for (int i = 0; i < 100; ++i) hundredLines += "x\r\n";
    source_->setLatin1Text(hundredLines);
    QVERIFY(gutter->preferredWidth() > width);  // three digits
    QCOMPARE(gutter->width(), gutter->preferredWidth());
    QFont larger = editor->font();
    larger.setPointSizeF(larger.pointSizeF() * 2);
    editor->setFont(larger);
    QCOMPARE(gutter->font(), larger);
    QCOMPARE(gutter->lineRect(1).height(),
             editor->cursorRect(QTextCursor(editor->document())).height());
}

void SourceEditorTest::longLinesScrollSideways() {
    QScrollBar* across = source_->editor()->horizontalScrollBar();
    source_->setLatin1Text("x := 1;");
    QTRY_VERIFY(!across->isVisible());
    source_->setLatin1Text("x := 1;\r\n" + std::string(120, 'y') + " := 2;");
    QTRY_VERIFY(across->isVisible());
    QVERIFY(across->maximum() > 0);
}

// The colour of each character is the class the scanner gives its token; a comment that
// runs over a line break keeps its colour on the next line.
void SourceEditorTest::coloursFollowTheScanner() {
    source_->setLatin1Text("if x1 <= 10 { two\r\nlines } then 'a'");
    QTextDocument* document = source_->editor()->document();
    auto formatAt = [document](int block, int column) {
        for (const QTextLayout::FormatRange& range :
             document->findBlockByNumber(block).layout()->formats())
            if (range.start <= column && column < range.start + range.length) return range.format;
        return QTextCharFormat();
    };
    QTextCharFormat keyword = formatAt(0, 0);
    QCOMPARE(keyword.fontWeight(), int(QFont::Bold));
    QCOMPARE(formatAt(1, 9).foreground(), keyword.foreground());  // "then"
    QTextCharFormat name = formatAt(0, 3);
    QTextCharFormat relop = formatAt(0, 6);
    QTextCharFormat number = formatAt(0, 9);
    QTextCharFormat comment = formatAt(0, 12);
    QTextCharFormat string = formatAt(1, 14);
    QList<QColor> colours;
    for (const QTextCharFormat& f : {keyword, name, relop, number, comment, string})
        colours << f.foreground().color();
    for (int i = 0; i < colours.size(); ++i)
        for (int j = i + 1; j < colours.size(); ++j) QVERIFY(colours[i] != colours[j]);
    QVERIFY(comment.fontItalic());
    QVERIFY(comment.foreground() != QBrush());
    QCOMPARE(formatAt(1, 2).foreground(), comment.foreground());  // "lines }", still the comment
    QCOMPARE(formatAt(0, 2).foreground(), QBrush());              // the blank between tokens
}

QTEST_MAIN(SourceEditorTest)
#include "source_editor_test.moc"
