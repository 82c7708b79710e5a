#pragma once
// The Scanner window: the automaton as a state diagram beside its next-state table, with
// the character classes that the table's columns give. It follows the scan: the state the
// scanner is in and the transitions of the last token, read off the States and Characters
// panes, are highlighted in both. It only watches the Workspace.

#include "diagram_window.h"

class AutomatonScene;
class GridScene;
struct Workspace;

class ScannerWindow : public DiagramWindow {
    Q_OBJECT
public:
    explicit ScannerWindow(QWidget* owner);

    void refresh(const Workspace& ws);

    AutomatonScene* automaton() const { return automaton_; }
    GridScene* nextStates() const { return table_; }

private:
    AutomatonScene* automaton_;
    GridScene* table_;
};
