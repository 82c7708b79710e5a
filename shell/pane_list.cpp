#include "pane_list.h"

#include <QMouseEvent>

#include "pane_model.h"

PaneList::PaneList(QWidget* parent) : QListView(parent), model_(new PaneModel(this)) {
    setModel(model_);
    setFrameStyle(QFrame::Box | QFrame::Plain);
    setLineWidth(1);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setFocusPolicy(Qt::ClickFocus);  // not a tab stop
    setUniformItemSizes(true);       // every line is one text line; no per-row measuring
    setTextElideMode(Qt::ElideNone);
    connect(selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &PaneList::userSelected);
}

// The Workspace may already be gone; the selection must not reach it while the view goes.
PaneList::~PaneList() { selectionModel()->disconnect(this); }

void PaneList::bind(Pane& pane) {
    pane_ = &pane;
    pane.setListener(this);
    model_->bind(pane);
    later_.request();
}

void PaneList::refresh() { later_.runNow(); }

void PaneList::showPane() {
    showing_ = true;
    model_->catchUp();
    int selected = pane_->selectedIndex();
    if (selected < 0) {
        selectionModel()->clear();
    } else {
        QModelIndex index = model_->index(selected);
        selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
        scrollTo(index);
    }
    showing_ = false;
}

void PaneList::mouseDoubleClickEvent(QMouseEvent* event) {
    QListView::mouseDoubleClickEvent(event);
    if (event->button() == Qt::LeftButton) emit lineDoubleClicked();
}

void PaneList::lineInserted(int index) {
    model_->markChanged(index);
    later_.request();
}

void PaneList::lineRemoved(int index) {
    model_->markChanged(index);
    later_.request();
}

void PaneList::lineReplaced(int index) {
    model_->markChanged(index);
    later_.request();
}

void PaneList::linesCleared() {
    model_->markChanged(0);
    later_.request();
}

void PaneList::selectionMoved(int) { later_.request(); }

void PaneList::userSelected() {
    if (showing_ || !pane_) return;
    QModelIndexList rows = selectionModel()->selectedRows();
    pane_->selectLine(rows.isEmpty() ? -1 : rows.first().row());
}
