#pragma once
// The rows of a list pane, read straight from the core's Pane, which stays the only copy of
// the lines. The model tells its view about changes in batches: rows before the first changed
// one are kept, the rest are removed and inserted again, so a press costs two signals however
// many lines it touched.

#include <QAbstractListModel>

class Pane;

class PaneModel : public QAbstractListModel {
public:
    explicit PaneModel(QObject* parent) : QAbstractListModel(parent) {}

    void bind(const Pane& pane);
    void markChanged(int firstRow);  // rows from firstRow on may differ from what the view shows
    void catchUp();

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

private:
    const Pane* pane_ = nullptr;
    int shown_ = 0;       // rows the view knows of
    int firstStale_ = 0;  // rows below it are as the view shows them
};
