/*
 * Draws the lines of a bound Pane in a scroll area and passes the user's selections back to it.
 * The pane reports its changes through the listener calls, which just note what is stale and make
 * a request of later_, so that many changes can be settled together. showPane does the settling:
 * it measures if need be, sets the scroll ranges, brings the selected line into view, repaints and
 * tells assistive technology. The vertical scroll bar counts in rows and its value is the top row,
 * on which painting and hit-testing both rest.
 */
#include "pane_list.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>
#include <QToolTip>
#include <algorithm>
#include <functional>

#include "pane_list_accessible.h"

namespace {

// With WidgetShortcut the keys act on the list that has the focus, so several lists in a window
// can share them. Adding the action to the list also puts it in the context menu, by the
// ActionsContextMenu policy.
void addCopyCommand(PaneList* list, const char* text, const QKeySequence& key,
                    void (PaneList::*copy)() const) {
    auto* action = new QAction(text, list);
    action->setShortcut(key);
    action->setShortcutContext(Qt::WidgetShortcut);
    QObject::connect(action, &QAction::triggered, list, copy);
    list->addAction(action);
}

const QColor MarkColour(255, 214, 102);

}  // namespace

PaneList::PaneList(QWidget* parent) : QAbstractScrollArea(parent) {
    installPaneListAccessibility();
    setFrameStyle(QFrame::Box | QFrame::Plain);
    setLineWidth(1);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setFocusPolicy(Qt::StrongFocus);  // the keys read the lines without a mouse
    viewport()->setBackgroundRole(QPalette::Base);
    setContextMenuPolicy(Qt::ActionsContextMenu);
    addCopyCommand(this, "Copy Line", QKeySequence::Copy, &PaneList::copyLine);
    addCopyCommand(this, "Copy All", QKeySequence("Ctrl+Shift+C"), &PaneList::copyAll);
}

// The list keeps a plain pointer, so the pane must outlive its use here. Lines already in the pane
// were not reported to this listener, hence the full measuring.
void PaneList::bind(Pane& pane) {
    pane_ = &pane;
    pane.setListener(this);
    widthStale_ = true;
    later_.request();
}

void PaneList::refresh() { later_.runNow(); }

// The gutter takes room from the text, so fewer characters are certain to fit.
void PaneList::showAddresses() {
    addresses_ = true;
    judgeFit();
}

QString PaneList::rowText(int row) const {
    const std::string* line = pane_ ? pane_->lineAt(row) : nullptr;
    if (!line) return {};
    return QString::fromLatin1(line->data(), static_cast<qsizetype>(line->size()));
}

int PaneList::topRow() const { return verticalScrollBar()->value(); }

// Counts whole rows: 100 pixels at 15 a row give 6. At least 1 is given, so that a very low pane
// still has a page to scroll by.
int PaneList::rowsInView() const { return std::max(1, viewport()->height() / rowHeight()); }

// In viewport coordinates: with row 10 on top and rows of 15 pixels, row 12 starts at 30. The
// horizontal scroll does not shift it, so highlights span the full width.
QRect PaneList::rowRect(int row) const {
    return {0, (row - topRow()) * rowHeight(), viewport()->width(), rowHeight()};
}

void PaneList::scrollToTop(int row) { verticalScrollBar()->setValue(row); }

void PaneList::copyLine() const {
    if (!pane_) return;
    if (selectedRow() < 0) return copyAll();
    QApplication::clipboard()->setText(rowText(selectedRow()));
}

void PaneList::copyAll() const {
    QStringList lines;
    for (int row = 0; row < rowCount(); ++row) lines << rowText(row);
    QApplication::clipboard()->setText(lines.join('\n'));
}

// A negative row matches no line, so it takes the mark away without scrolling.
void PaneList::markRow(int row) {
    if (row == marked_) return;
    marked_ = row;
    scrollToRow(row);
    viewport()->update();
}

void PaneList::paintEvent(QPaintEvent*) {
    if (!pane_) return;
    QPainter painter(viewport());
    const QPalette& colours = palette();
    // One row more than fit whole, for the line cut off at the bottom edge.
    int last = std::min(pane_->lineCount(), topRow() + rowsInView() + 1);
    int ascent = fontMetrics().ascent();
    int gutter = gutterWidth();
    int textLeft = gutter + margin() - horizontalScrollBar()->value();
    QRect textArea = viewport()->rect().adjusted(gutter, 0, 0, 0);
    for (int row = topRow(); row < last; ++row) {
        QRect rect = rowRect(row);
        bool selected = row == pane_->selectedIndex();
        if (row == marked_) painter.fillRect(rect, MarkColour);
        // A marked row that is also selected keeps the mark as a frame.
        if (selected)
            painter.fillRect(row == marked_ ? rect.adjusted(2, 2, -2, -2) : rect,
                             colours.brush(QPalette::Highlight));
        if (gutter > 0) {
            painter.setPen(
                colours.color(selected ? QPalette::HighlightedText : QPalette::PlaceholderText));
            painter.drawText(QRect(0, rect.top(), gutter - margin(), rect.height()),
                             Qt::AlignRight | Qt::AlignVCenter, QString::number(row));
        }
        // Text scrolled to the left would otherwise run over the addresses. The clip is lifted
        // after each row, because the next row's background and address lie partly outside it.
        painter.setClipRect(textArea);
        painter.setPen(colours.color(selected ? QPalette::HighlightedText : QPalette::Text));
        painter.drawText(QPoint(textLeft, rect.top() + ascent), rowText(row));
        painter.setClipping(false);
    }
    if (gutter > 0) {
        painter.setPen(colours.color(QPalette::Mid));
        painter.drawLine(gutter - 1, 0, gutter - 1, viewport()->height());
    }
}

void PaneList::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    // judgeFit() measures 256 characters and makes every line stale, so it is spared when just the
    // height changes; the scroll ranges need the request either way.
    if (event->size().width() != event->oldSize().width()) judgeFit();
    later_.request();
}

void PaneList::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) userSelects(rowAt(event->position().toPoint().y()));
}

void PaneList::mouseMoveEvent(QMouseEvent* event) {
    if (event->buttons() & Qt::LeftButton) userSelects(rowAt(event->position().toPoint().y()));
}

void PaneList::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    // The signal carries no row, so the selection is made first for the receiver to find.
    userSelects(rowAt(event->position().toPoint().y()));
    emit lineDoubleClicked();
}

void PaneList::keyPressEvent(QKeyEvent* event) {
    // Without lines the clamp below would have an upper bound of -1, under its lower one, which
    // std::clamp does not allow.
    if (!pane_ || pane_->lineCount() == 0) return QAbstractScrollArea::keyPressEvent(event);
    int row = pane_->selectedIndex();
    switch (event->key()) {
    case Qt::Key_Up: --row; break;
    case Qt::Key_Down: ++row; break;
    // A page moves one row less than fits, so one line stays in view for orientation. With 10 rows
    // in view, Page Down goes from 3 to 12, or to 7 in a list of 8 lines.
    case Qt::Key_PageUp: row -= rowsInView() - 1; break;
    case Qt::Key_PageDown: row += rowsInView() - 1; break;
    case Qt::Key_Home: row = 0; break;
    case Qt::Key_End: row = pane_->lineCount() - 1; break;
    default: QAbstractScrollArea::keyPressEvent(event); return;
    }
    userSelects(std::clamp(row, 0, pane_->lineCount() - 1));
}

// Hovering a line shows it whole, however narrow the pane, and what it says in words.
bool PaneList::viewportEvent(QEvent* event) {
    if (event->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(event);
        int row = rowAt(help->pos().y());
        // rowAt() may give a row past the last line, or -1, and neither gets a tip.
        QString tip = row >= 0 && row < rowCount() ? rowText(row) : QString();
        if (!tip.isEmpty() && describe_) tip += "\n" + describe_(row);
        if (!tip.isEmpty())
            QToolTip::showText(help->globalPos(), tip, viewport(), rowRect(row));
        else
            QToolTip::hideText();
        return true;
    }
    return QAbstractScrollArea::viewportEvent(event);
}

void PaneList::changeEvent(QEvent* event) {
    QAbstractScrollArea::changeEvent(event);
    if (event->type() == QEvent::FontChange) judgeFit();
}

void PaneList::lineInserted(int index) {
    // A new line can only widen the list, so measuring it alone is enough, unlike a removal, which
    // may have taken the widest line.
    measure(index);
    rowsChanged_ = true;
    later_.request();
}

void PaneList::lineRemoved(int) {
    widthStale_ = true;
    rowsChanged_ = true;
    later_.request();
}

void PaneList::lineReplaced(int index) {
    measure(index);
    rowsChanged_ = true;
    later_.request();
}

void PaneList::linesCleared() {
    widest_ = 0;
    // With no lines the width 0 is exact, so nothing is left to measure.
    widthStale_ = false;
    rowsChanged_ = true;
    later_.request();
}

void PaneList::selectionMoved(int) {
    selectionChanged_ = true;
    later_.request();
}

// The scroll ranges follow the line count and the widest line; a selected line out of view
// is scrolled to.
void PaneList::showPane() {
    // The order matters: the widest line sets the horizontal range, and the ranges must be set
    // before scrollToRow(), as a scroll bar cuts a value to its range.
    if (widthStale_) {
        widest_ = 0;
        for (int i = 0; i < pane_->lineCount(); ++i) measure(i);
        widthStale_ = false;
    }
    int textWidth = viewport()->width() - gutterWidth() - 2 * margin();
    setSteps(horizontalScrollBar(), std::max(0, widest_ - textWidth), std::max(1, textWidth),
             fontMetrics().averageCharWidth());
    int inView = rowsInView();
    // The maximum is the top row at which the last line is at the bottom: 100 lines with 20 in
    // view scroll from 0 to 80.
    setSteps(verticalScrollBar(), std::max(0, pane_->lineCount() - inView), inView, 1);
    scrollToRow(pane_->selectedIndex());
    viewport()->update();
    tellAssistants();
}

// A scroll bar repaints at every change of its steps, even to the same values: painting a
// tall bar costs more than the rest of a press, so only real changes reach it.
void PaneList::setSteps(QScrollBar* bar, int maximum, int page, int single) {
    if (bar->maximum() != maximum) bar->setRange(0, maximum);
    if (bar->pageStep() != page) bar->setPageStep(page);
    if (bar->singleStep() != single) bar->setSingleStep(single);
}

void PaneList::tellAssistants() {
    // The reordering is told before the selection, so that the child number is taken among the new
    // rows. The flags gather all changes since the last call into one event of each sort.
    if (rowsChanged_) {
        QAccessibleEvent changed(this, QAccessible::ObjectReorder);
        QAccessible::updateAccessibility(&changed);
    }
    if (selectionChanged_ && selectedRow() >= 0) {
        QAccessibleEvent selection(this, QAccessible::Selection);
        selection.setChild(selectedRow());
        QAccessible::updateAccessibility(&selection);
    }
    rowsChanged_ = false;
    selectionChanged_ = false;
}

// Moves as little as needed: with rows 10 to 29 in view, row 5 becomes the top row, row 35 the
// last one with 16 on top, and row 20 moves nothing.
void PaneList::scrollToRow(int row) {
    if (row < 0) return;
    if (row < topRow())
        verticalScrollBar()->setValue(row);
    else if (row >= topRow() + rowsInView())
        verticalScrollBar()->setValue(row - rowsInView() + 1);
}

// A press below the last line leaves the selection as it is.
void PaneList::userSelects(int row) {
    if (!pane_ || row < 0 || row >= pane_->lineCount()) return;
    if (row != pane_->selectedIndex()) pane_->selectLine(row);
    // Called directly, so the user sees the answer at once; for a row already selected it still
    // scrolls it back into view.
    showPane();
}

// Division rounds towards zero, so without the test a point just above the viewport would count as
// the top row.
int PaneList::rowAt(int y) const { return y < 0 ? -1 : topRow() + y / rowHeight(); }

int PaneList::rowHeight() const { return fontMetrics().height(); }

int PaneList::margin() const { return std::max(3, fontMetrics().height() / 5); }

// Wide enough for the last row's number, so 120 lines measure "119"; up to ten lines, one digit is
// measured.
int PaneList::gutterWidth() const {
    if (!addresses_) return 0;
    QString widest = QString::number(std::max(9, rowCount() - 1));
    return fontMetrics().horizontalAdvance(widest) + 2 * margin();
}

// Shaping a line's text is the dearest thing a press would do here, and most lines are short:
// only a line too long to fit for certain is measured, as the sum of its characters' advances,
// which kerning can only make a pixel or two wider than drawn.
void PaneList::measure(int index) {
    const std::string* line = pane_->lineAt(index);
    // Skipped lines leave widest_ as it is, so it may be 0 although there are lines; they fit
    // anyway and need no scrolling. The cast below keeps characters above 127 from giving a
    // negative index.
    if (!line || static_cast<int>(line->size()) <= fitChars_) return;
    int width = 0;
    for (char c : *line) width += advances_[static_cast<unsigned char>(c)];
    widest_ = std::max(widest_, width);
}

// The narrowest the text area gets: a vertical bar shown and a gutter of five digits; and the
// widest an 8-bit character is.
void PaneList::judgeFit() {
    // Starts at 1, so the division below cannot be by zero.
    int widestChar = 1;
    for (int code = 0; code < 256; ++code) {
        advances_[static_cast<std::size_t>(code)] = fontMetrics().horizontalAdvance(QChar(code));
        if (code >= 32)
            widestChar = std::max(widestChar, advances_[static_cast<std::size_t>(code)]);
    }
    // Taken from the frame's contents and not from the viewport, so the result does not depend on
    // whether the vertical bar is showing.
    int room = contentsRect().width() - verticalScrollBar()->sizeHint().width() - 2 * margin();
    if (addresses_) room -= fontMetrics().horizontalAdvance("99999") + 2 * margin();
    // Rounded down: a room of 400 with a widest character of 11 gives 36, and a line of 36
    // characters takes 396 at most.
    fitChars_ = std::max(0, room / widestChar);
    // Lines skipped under the old limit may be too long under the new one, and advances_ has
    // changed with the font, so every line is judged again.
    widthStale_ = true;
    later_.request();
}
