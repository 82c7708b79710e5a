#pragma once
// A table of text (the Grammar window's productions and sets) whose rows and columns grow with
// its font, so that a zoomed table shows every letter, underscores and all, and no column is
// cut short. A column given a width at 100% keeps that width times the zoom; the others fit
// their contents.

#include <vector>

class QTableWidget;

struct ColumnWidth {
    int column;
    int atActualSize;
};

void fitTableToItsFont(QTableWidget* table, std::vector<ColumnWidth> widths);  // once filled
