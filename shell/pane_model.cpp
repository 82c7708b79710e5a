#include "pane_model.h"

#include <algorithm>

#include "pane.h"

void PaneModel::bind(const Pane& pane) {
    beginResetModel();
    pane_ = &pane;
    shown_ = firstStale_ = pane.lineCount();
    endResetModel();
}

void PaneModel::markChanged(int firstRow) { firstStale_ = std::min(firstStale_, firstRow); }

void PaneModel::catchUp() {
    if (!pane_) return;
    if (firstStale_ < shown_) {
        beginRemoveRows({}, firstStale_, shown_ - 1);
        shown_ = firstStale_;
        endRemoveRows();
    }
    int count = pane_->lineCount();
    if (shown_ < count) {
        beginInsertRows({}, shown_, count - 1);
        shown_ = count;
        endInsertRows();
    }
    firstStale_ = shown_;
}

int PaneModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : shown_; }

QVariant PaneModel::data(const QModelIndex& index, int role) const {
    // A line too long for its narrow pane can still be read whole in its tool tip.
    if ((role != Qt::DisplayRole && role != Qt::ToolTipRole) || !pane_ || index.row() >= shown_)
        return {};
    // Between a change and the catch-up the view may ask for a row that is gone.
    const std::string* line = pane_->lineAt(index.row());
    if (!line) return {};
    return QString::fromLatin1(line->data(), static_cast<qsizetype>(line->size()));
}
