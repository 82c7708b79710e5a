/*
 * Paints line numbers, breakpoint dots and an error bar beside a text editor, and turns clicks
 * into breakpoint toggles. Positions are asked of the editor each time and not stored, so
 * scrolling needs only a repaint. Painting and clicking both place a line through lineRect, so a
 * click hits the row that was drawn. The owner must apply preferredWidth, at the start and again
 * on widthChanged.
 */
#include "line_number_gutter.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QTextBlock>

#include "breakpoints.h"

namespace {

constexpr int MarkWidth = 10;  // the breakpoints' column, left of the numbers
constexpr int RightMargin = 3;
constexpr int MinDigits = 2;

const QColor BreakpointColour(200, 30, 30);
const QColor ErrorColour(220, 40, 40);

// Counts digits by dividing by ten: 1234 goes to 123, 12, 1, giving 4. The minimum keeps the width
// steady up to 99 lines.
int digitsFor(int lines) {
    int digits = 1;
    for (int rest = lines; rest >= 10; rest /= 10) ++digits;
    return std::max(digits, MinDigits);
}

}  // namespace

LineNumberGutter::LineNumberGutter(QPlainTextEdit* editor, Breakpoints& breakpoints,
                                   QWidget* parent)
    : QWidget(parent),
      editor_(editor),
      breakpoints_(breakpoints),
      digits_(digitsFor(editor->blockCount())) {
    setObjectName("lineNumberGutter");
    setFont(editor->font());
    setCursor(Qt::PointingHandCursor);
    connect(editor_, &QPlainTextEdit::updateRequest, this, [this] { update(); });
    breakpoints_.addListener([this] { update(); });
    connect(editor_, &QPlainTextEdit::blockCountChanged, this, [this](int lines) {
        int digits = digitsFor(lines);
        // Only a new digit count matters to the layout: 99 to 100 lines signals, 100 to 101 does
        // not, and going back to 99 signals again.
        if (digits == digits_) return;
        digits_ = digits;
        emit widthChanged();
    });
}

int LineNumberGutter::preferredWidth() const {
    return MarkWidth + digits_ * fontMetrics().horizontalAdvance(QLatin1Char('9')) + RightMargin;
}

void LineNumberGutter::setErrorLine(int line) {
    if (line == errorLine_) return;
    errorLine_ = line;
    update();
}

// The editor gives the row in viewport coordinates, so it is mapped up to the gutter's parent and
// down again; that parent must therefore be an ancestor of the viewport too. A row partly in view
// is returned whole, not clipped.
QRect LineNumberGutter::lineRect(int line) const {
    QTextBlock block = editor_->document()->findBlockByNumber(line - 1);
    if (!block.isValid() || line < 1) return {};
    QRect shown = editor_->cursorRect(QTextCursor(block));
    QPoint top =
        mapFrom(parentWidget(), editor_->viewport()->mapTo(parentWidget(), QPoint(0, shown.top())));
    QRect row(0, top.y(), width(), shown.height());
    return row.intersects(rect()) ? row : QRect();
}

int LineNumberGutter::lineAt(int y) const {
    QPoint inViewport =
        editor_->viewport()->mapFrom(parentWidget(), mapTo(parentWidget(), QPoint(0, y)));
    QTextBlock block = editor_->cursorForPosition(QPoint(0, inViewport.y())).block();
    if (!block.isValid()) return 0;
    int line = block.blockNumber() + 1;
    // The editor answers with the nearest text even for a point below the last line, so the row
    // itself must contain y.
    QRect row = lineRect(line);
    return row.contains(QPoint(0, y)) ? line : 0;
}

void LineNumberGutter::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    painter.fillRect(event->rect(), palette().color(QPalette::Window).darker(106));
    QPoint topInViewport =
        editor_->viewport()->mapFrom(parentWidget(), mapTo(parentWidget(), QPoint(0, 0)));
    // Starts at the line at the top of the view, so the cost depends on the lines in view, not on
    // the document's length.
    QTextBlock block =
        editor_->cursorForPosition(QPoint(0, std::max(0, topInViewport.y()))).block();
    for (; block.isValid(); block = block.next()) {
        int line = block.blockNumber() + 1;
        QRect row = lineRect(line);
        if (row.isEmpty()) break;  // below the view
        QColor numberColour = palette().color(QPalette::PlaceholderText);
        if (line == errorLine_) {
            painter.fillRect(row, ErrorColour);
            numberColour = Qt::white;
        }
        if (breakpoints_.lines().contains(line)) {
            // The dot shrinks with low rows and stays centred in its column: a row 16 high gives
            // size 8 at x 1, a row 10 high gives size 6 at x 2.
            int size = std::min(MarkWidth - 2, row.height() - 4);
            QRect dot(1 + (MarkWidth - 2 - size) / 2, row.center().y() - size / 2, size, size);
            painter.setRenderHint(QPainter::Antialiasing);
            painter.setPen(Qt::NoPen);
            // White on the error line, where a red dot would vanish into the red bar.
            painter.setBrush(line == errorLine_ ? QColor(Qt::white) : BreakpointColour);
            painter.drawEllipse(dot);
        }
        painter.setPen(numberColour);
        painter.drawText(row.adjusted(MarkWidth, 0, -RightMargin, 0),
                         Qt::AlignRight | Qt::AlignVCenter, QString::number(line));
    }
}

void LineNumberGutter::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    if (int line = lineAt(event->position().toPoint().y())) breakpoints_.toggleLine(line);
}
