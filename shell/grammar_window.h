#pragma once
// The Grammar window: the productions with their left-hand sides, nullable, FIRST and FOLLOW,
// and the parse table as a grid with the two cells where it departs from the LL(1)
// construction marked. It follows the presses: the cell and production that a Parse or
// Compile press used are highlighted, and the row of the nonterminal on top of the Parse
// Stack and the column of the current token are tinted. It only watches the Workspace.

#include <string>

#include "diagram_window.h"
#include "press.h"

class DiagramView;
class GridScene;
class QTableWidget;

class GrammarWindow : public DiagramWindow {
    Q_OBJECT
public:
    explicit GrammarWindow(QWidget* owner);

    // Around each press of a step button: what the press will look at, then what it used.
    void beforePress(const Workspace& ws);
    void afterPress(Button button, Outcome outcome);
    void follow(const Workspace& ws);  // tints what the next press will look at

    GridScene* parseTable() const { return table_; }
    QTableWidget* productions() const { return productions_; }

private:
    QWidget* createProductions();
    QWidget* createSets();
    QWidget* createParseTable();

    GridScene* table_;
    DiagramView* tableView_;
    QTableWidget* productions_;
    std::string topBefore_;    // the Parse Stack's top line before the press
    std::string tokenBefore_;  // the current token's terminal name before the press
};
