#include "pane_list.h"

#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>
#include <algorithm>

namespace {

const QColor MarkColour(255, 214, 102);

}  // namespace

PaneList::PaneList(QWidget* parent) : QAbstractScrollArea(parent) {
    setFrameStyle(QFrame::Box | QFrame::Plain);
    setLineWidth(1);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setFocusPolicy(Qt::ClickFocus);  // not a tab stop
    viewport()->setBackgroundRole(QPalette::Base);
    verticalScrollBar()->setSingleStep(1);  // the bar counts rows
}

void PaneList::bind(Pane& pane) {
    pane_ = &pane;
    pane.setListener(this);
    later_.request();
}

void PaneList::refresh() { later_.runNow(); }

QString PaneList::rowText(int row) const {
    const std::string* line = pane_ ? pane_->lineAt(row) : nullptr;
    if (!line) return {};
    return QString::fromLatin1(line->data(), static_cast<qsizetype>(line->size()));
}

int PaneList::topRow() const { return verticalScrollBar()->value(); }

int PaneList::rowsInView() const { return std::max(1, viewport()->height() / rowHeight()); }

QRect PaneList::rowRect(int row) const {
    return {0, (row - topRow()) * rowHeight(), viewport()->width(), rowHeight()};
}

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
    int last = std::min(pane_->lineCount(), topRow() + rowsInView() + 1);
    int ascent = fontMetrics().ascent();
    for (int row = topRow(); row < last; ++row) {
        QRect rect = rowRect(row);
        bool selected = row == pane_->selectedIndex();
        if (row == marked_) painter.fillRect(rect, MarkColour);
        // A marked row that is also selected keeps the mark as a frame.
        if (selected) painter.fillRect(row == marked_ ? rect.adjusted(2, 2, -2, -2) : rect,
                                       colours.brush(QPalette::Highlight));
        painter.setPen(colours.color(selected ? QPalette::HighlightedText : QPalette::Text));
        painter.drawText(QPoint(rect.left() + 2, rect.top() + ascent), rowText(row));
    }
}

void PaneList::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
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
    userSelects(rowAt(event->position().toPoint().y()));
    emit lineDoubleClicked();
}

void PaneList::keyPressEvent(QKeyEvent* event) {
    if (!pane_ || pane_->lineCount() == 0) return QAbstractScrollArea::keyPressEvent(event);
    int row = pane_->selectedIndex();
    switch (event->key()) {
    case Qt::Key_Up: --row; break;
    case Qt::Key_Down: ++row; break;
    case Qt::Key_PageUp: row -= rowsInView() - 1; break;
    case Qt::Key_PageDown: row += rowsInView() - 1; break;
    case Qt::Key_Home: row = 0; break;
    case Qt::Key_End: row = pane_->lineCount() - 1; break;
    default: QAbstractScrollArea::keyPressEvent(event); return;
    }
    userSelects(std::clamp(row, 0, pane_->lineCount() - 1));
}

void PaneList::lineInserted(int) { later_.request(); }
void PaneList::lineRemoved(int) { later_.request(); }
void PaneList::lineReplaced(int) { later_.request(); }
void PaneList::linesCleared() { later_.request(); }
void PaneList::selectionMoved(int) { later_.request(); }

// The scroll range follows the line count; a selected line out of view is scrolled to.
void PaneList::showPane() {
    QScrollBar* bar = verticalScrollBar();
    int inView = rowsInView();
    bar->setRange(0, std::max(0, pane_->lineCount() - inView));
    bar->setPageStep(inView);
    scrollToRow(pane_->selectedIndex());
    viewport()->update();
}

void PaneList::scrollToRow(int row) {
    if (row < 0) return;
    if (row < topRow()) verticalScrollBar()->setValue(row);
    else if (row >= topRow() + rowsInView()) verticalScrollBar()->setValue(row - rowsInView() + 1);
}

// A press below the last line leaves the selection as it is.
void PaneList::userSelects(int row) {
    if (!pane_ || row < 0 || row >= pane_->lineCount()) return;
    if (row != pane_->selectedIndex()) pane_->selectLine(row);
    showPane();
}

int PaneList::rowAt(int y) const { return y < 0 ? -1 : topRow() + y / rowHeight(); }

int PaneList::rowHeight() const { return fontMetrics().height(); }
