/*
 * Builds two views of the scanner's automaton, a state diagram and a next-state grid, and keeps
 * both highlighted as the scan goes on. The constructor fills the grid once from the scanner's own
 * nextState and characterClasses. After that, refresh rebuilds the highlights from the text of the
 * States and Characters panes at each call, so no scan position is kept here. Both scenes get the
 * same current state and the same token's steps.
 */
#include "scanner_window.h"

#include <QLabel>
#include <QSplitter>
#include <algorithm>

#include "automaton_graph.h"
#include "automaton_scene.h"
#include "diagram_view.h"
#include "grid_scene.h"
#include "grid_view.h"
#include "next_state_table.h"
#include "scanner.h"
#include "source_reader.h"
#include "workspace.h"

namespace {

const QColor AcceptingRowColour(235, 235, 235);

// The length is passed on because a string_view need not end in a null character.
QString qs(std::string_view text) {
    return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

QString stateName(int s) {
    std::string_view accepted = acceptedClassName(s);
    return QString::number(s) + (accepted.empty() ? QString() : " " + qs(accepted));
}

// A States line is the state's number, then ": " and a class in an accepting state.
int stateOf(const std::string& line) { return std::atoi(line.c_str()); }
// Rests on the ": " that only an accepting state's line carries; a change to the States line's
// format must keep it.
bool isAcceptingLine(const std::string& line) { return line.find(':') != std::string::npos; }

QString classesNote() {
    QString note = "<b>Character classes</b>, the codes whose columns are alike in every state:";
    for (const CharacterClass& k : characterClasses()) {
        if (k.name == "other") {
            note += QString(
                        " <b>other</b>: the remaining %1 codes (blanks, line breaks and control "
                        "characters among them) and every code above 127.")
                        .arg(k.codes.size());
        } else if (k.name == "letters" || k.name == "digits") {
            // Gives the class as a range from its first to its last code, so the codes must be in
            // ascending order.
            note += QString(" <b>%1</b>: %2 to %3,")
                        .arg(qs(k.name), QChar(k.codes.front()), QChar(k.codes.back()));
        }
    }
    return note +
           " The rows of accepting states (grey) are never consulted: they accept "
           "without reading.";
}

}  // namespace

ScannerWindow::ScannerWindow(QWidget* owner) : DiagramWindow(owner, "Scanner", "automaton.svg") {
    setObjectName("ScannerWindow");
    automaton_ = new AutomatonScene(this);
    auto* diagram = new DiagramView(automaton_);
    diagram->setObjectName("automaton");

    // Row s is state s and column k is class k; refresh addresses cells by these same numbers.
    QStringList rows, columns;
    for (int s = 0; s < ScannerStates; ++s) rows << stateName(s);
    const std::vector<CharacterClass>& classes = characterClasses();
    for (const CharacterClass& k : classes) columns << qs(k.name);
    table_ = new GridScene(rows, columns, this);
    for (int s = 0; s < ScannerStates; ++s) {
        bool accepting = !acceptedClassName(s).empty();
        if (accepting) table_->shadeRow(s, AcceptingRowColour);
        // One code can stand for its whole class, since all its codes lead to the same next state.
        // A class must therefore hold at least one code.
        for (std::size_t k = 0; k < classes.size(); ++k)
            table_->setCellText(s, static_cast<int>(k),
                                QString::number(nextState(s, classes[k].codes.front())),
                                accepting ? Qt::gray : Qt::black);
    }
    auto* grid = new GridView(table_);
    grid->setObjectName("nextStates");

    auto* split = new QSplitter(Qt::Horizontal);
    split->addWidget(diagram);
    split->addWidget(grid);
    split->setStretchFactor(0, 3);
    split->setStretchFactor(1, 1);
    auto* note = new QLabel(classesNote());
    note->setObjectName("classes");
    setCentralWidget(
        headed("<b>Automaton</b> and <b>next-state table</b> (the current state in "
               "yellow, the last token's transitions in orange, the last one in red)",
               split, note));
    setViews({diagram, grid}, {automaton_, table_});
    resize(1240, 640);
    split->setSizes({900, 340});
}

void ScannerWindow::refresh(const Workspace& ws) {
    const Pane& states = ws.states;
    int last = states.lineCount() - 1;
    // Lines of the two panes are paired by index below, so with no states or with unequal counts
    // all highlights are cleared instead.
    if (last < 0 || ws.characters.lineCount() != states.lineCount()) {
        automaton_->show(-1, {});
        table_->mark({});
        table_->tint(-1, -1);
        return;
    }
    // The last token's steps: the lines after the accepting line of the token before it.
    int first = last;
    while (first > 0 && !isAcceptingLine(*states.lineAt(first - 1))) --first;
    // Line i holds the state before character i and line i + 1 the state after it. States 0, 1, 1
    // give the transitions 0 to 1 and 1 to 1.
    std::vector<Transition> path;
    std::vector<QPoint> cells;
    int column = -1;
    for (int i = first; i < last; ++i) {
        int from = stateOf(*states.lineAt(i));
        path.push_back({from, stateOf(*states.lineAt(i + 1))});
        int code = shownCharCode(*ws.characters.lineAt(i));
        // Without a code there is no column to mark, but the transition stays in the diagram's
        // path.
        if (code < 0) continue;
        column = characterClassOf(code);
        QPoint cell(column, from);
        // A cell used again moves to the end, so each is listed once and the last transition's
        // cell comes last: A, B, A becomes B, A.
        cells.erase(std::remove(cells.begin(), cells.end(), cell), cells.end());
        cells.push_back(cell);
    }
    int current = stateOf(*states.lineAt(last));
    automaton_->show(current, path);
    table_->mark(cells);
    // The column is still -1 when the token has no step yet, as just after an accepting line is
    // followed by a new state.
    table_->tint(current, column);
}
