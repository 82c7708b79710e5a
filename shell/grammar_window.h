#pragma once
// The Grammar window: the productions with their left-hand sides, nullable, FIRST and FOLLOW,
// and the parse table as a grid with the two cells where it departs from the LL(1)
// construction marked. It follows the workspace however it changed (a press, a run that
// presses by itself, Back, Forward): the cell and production that the press last in effect
// used are highlighted, as its record in the history tells, and the row of the nonterminal
// on top of the Parse Stack and the column of the current token are tinted; below the table,
// why the cell holds its production, in the words of the press's explanation. It only watches.

#include <optional>

#include "diagram_window.h"
#include "table_cell_used.h"

class GridScene;
class GridView;
class QLabel;
class QTableWidget;

class GrammarWindow : public DiagramWindow {
    Q_OBJECT
public:
    explicit GrammarWindow(QWidget* owner);

    // Marks the cell the latest press in effect used and tints what the next press will look at.
    void refresh(const Workspace& ws, const History& history);

    GridScene* parseTable() const { return table_; }
    QTableWidget* productions() const { return productions_; }
    QLabel* cellReason() const { return cellReason_; }

private:
    QWidget* createProductions();
    QWidget* createSets();
    QWidget* createParseTable();
    void showCellUsed(std::optional<TableCell> cell);
    void showCellReason(std::optional<TableCell> cell, const History& history);

    GridScene* table_;
    GridView* tableView_;
    QTableWidget* productions_;
    QLabel* cellReason_;
    std::optional<TableCell> shownCell_;  // scrolled into view when it changes only
};
