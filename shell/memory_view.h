#pragma once
// The running memory of a run in the Run window: one row a cell, with its address, the name
// a student reads for it ("i", "a[1]", "literal 10", "t12") and its value; the cell that the last
// step changed is highlighted and kept in view. The view holds its own copy, renewed whenever the
// window catches up.

#include <QTableView>
#include <cstdint>
#include <vector>

class MemoryNames;

class CellTable;

class MemoryView : public QTableView {
    Q_OBJECT
public:
    explicit MemoryView(QWidget* parent);

    void nameCells(const MemoryNames& names, int cells);  // the names of a new run's program
    void showCells(const std::vector<std::int16_t>& cells, int changed);  // changed: -1 none
    void clear();  // no run: no cells and no names

    int changedRow() const;
    QString valueText(int row) const;

protected:
    void changeEvent(QEvent* event) override;

private:
    void fitToFont();

    CellTable* table_;
};
