/*
 * Shows the grammar's productions, its sets and its parse table, and follows the run in them. The
 * constructor fills the tables once from the static grammar data and grammarAnalysis; after that,
 * refresh takes the last used cell from the history, marks it with its production and reason, and
 * tints the row and column in play. Productions, nonterminals and terminals are numbered from 1,
 * rows and columns from 0, so the code subtracts one on the way from a number to its place.
 */
#include "grammar_window.h"

#include <QEvent>
#include <QHeaderView>
#include <QLabel>
#include <QSplitter>
#include <QTableWidget>
#include <QVBoxLayout>

#include "diagram_view.h"
#include "grammar_analysis.h"
#include "grammar_report.h"
#include "grid_scene.h"
#include "grid_view.h"
#include "scanner.h"
#include "table_zoom.h"

namespace {

// A label whose text changes at every press, held in a box of a fixed number of lines: the
// new text lays out the label alone, not the window around it (a label's text change asks its
// layout again unless its size is fixed).
class FixedLines : public QWidget {
public:
    // The label becomes a child without a layout, so resizeEvent has to give it its size.
    FixedLines(QLabel* label, int lines) : label_(label), lines_(lines) {
        label_->setParent(this);
        fitHeight();
    }

protected:
    void resizeEvent(QResizeEvent* event) override {
        QWidget::resizeEvent(event);
        label_->setFixedSize(size());
    }
    void changeEvent(QEvent* event) override {
        QWidget::changeEvent(event);
        if (event->type() == QEvent::FontChange) fitHeight();
    }

private:
    // Three lines at a spacing of 15 make a box 49 high. The width is left to the layout around
    // the box.
    void fitHeight() { setFixedHeight(lines_ * fontMetrics().lineSpacing() + 4); }

    QLabel* label_;
    int lines_;
};

const QColor ExtraCellColour(230, 120, 0);
const QColor MissingCellColour(200, 0, 0);

// The index must not be negative: the cast would turn it into a huge one.
std::size_t at(int index) { return static_cast<std::size_t>(index); }

QString qs(std::string_view text) {
    return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

// The rows start without items; setRow fills them. The table is read-only and selects one whole
// row at a time, so selectRow in showCellUsed replaces the earlier highlight.
QTableWidget* createTable(const QStringList& headings, int rows, const char* name) {
    auto* table = new QTableWidget(rows, static_cast<int>(headings.size()));
    table->setObjectName(name);
    table->setHorizontalHeaderLabels(headings);
    table->verticalHeader()->hide();
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    table->setWordWrap(false);
    return table;
}

// The table owns the items it is given and deletes one that is replaced. There must be no more
// texts than columns.
void setRow(QTableWidget* table, int row, const QStringList& texts) {
    for (int column = 0; column < texts.size(); ++column)
        table->setItem(row, column, new QTableWidgetItem(texts[column]));
}

}  // namespace

GrammarWindow::GrammarWindow(QWidget* owner) : DiagramWindow(owner, "Grammar", "grammar.svg") {
    setObjectName("GrammarWindow");
    auto* left = new QSplitter(Qt::Vertical);
    left->addWidget(createProductions());
    left->addWidget(createSets());
    auto* split = new QSplitter(Qt::Horizontal);
    split->addWidget(left);
    split->addWidget(createParseTable());
    // The parse table, at index 1, takes the extra width when the window grows.
    split->setStretchFactor(1, 1);
    setCentralWidget(split);
    // Only after createParseTable, which sets tableView_ and table_.
    setViews({tableView_}, {table_});
    resize(1280, 760);
    split->setSizes({560, 720});
}

QWidget* GrammarWindow::createProductions() {
    const GrammarAnalysis& g = grammarAnalysis();
    productions_ =
        createTable({"No.", "Left-hand sides", "Right-hand side"}, ProductionCount, "productions");
    // Production p goes into row p - 1; showCellUsed counts on this when it selects the row.
    for (int p = 1; p <= ProductionCount; ++p) {
        QStringList sides;
        // Several nonterminals can share a production, which then has one row with their names
        // joined by commas.
        for (int n : g.leftSides[at(p)]) sides << qs(NonterminalNames[at(n)]);
        setRow(productions_, p - 1, {QString::number(p), sides.join(", "), qs(Productions[at(p)])});
    }
    productions_->horizontalHeader()->setStretchLastSection(true);
    fitTableToItsFont(productions_, {{1, 150}});
    return headed("<b>Productions</b>", productions_);
}

QWidget* GrammarWindow::createSets() {
    const GrammarAnalysis& g = grammarAnalysis();
    QTableWidget* sets =
        createTable({"Nonterminal", "Nullable", "FIRST", "FOLLOW"}, NonterminalCount, "sets");
    for (int n = 1; n <= NonterminalCount; ++n)
        setRow(sets, n - 1,
               {qs(NonterminalNames[at(n)]), g.nullable[at(n)] ? "yes" : "no",
                QString::fromStdString(lookaheadText(g.first[at(n)])),
                QString::fromStdString(lookaheadText(g.follow[at(n)]))});
    fitTableToItsFont(sets, {{2, 200}});  // the longest FIRST sets read whole in their tool tips
    // Columns 2 and 3 are FIRST and FOLLOW, whose texts can be longer than the column is wide.
    for (int row = 0; row < sets->rowCount(); ++row)
        for (int column = 2; column < 4; ++column)
            sets->item(row, column)->setToolTip(sets->item(row, column)->text());
    return headed("<b>Nullable, FIRST and FOLLOW</b>", sets);
}

QWidget* GrammarWindow::createParseTable() {
    QStringList rows, columns;
    for (int n = 1; n <= NonterminalCount; ++n) rows << qs(NonterminalNames[at(n)]);
    for (int t = 1; t <= TerminalCount; ++t) columns << qs(TerminalNames[at(t)]);
    table_ = new GridScene(rows, columns, this);
    // An entry of 0 leaves its cell empty. Production 7 for nonterminal 3 and terminal 5 is
    // written at row 2, column 4.
    for (int n = 1; n <= NonterminalCount; ++n)
        for (int t = 1; t <= TerminalCount; ++t)
            if (int p = ParseTable[at(n)][at(t)])
                table_->setCellText(n - 1, t - 1, QString::number(p));

    QString notes =
        "<b>Marked cells</b>: where the table departs from the LL(1) construction "
        "(<span style='color:#e67800'>orange</span>: an extra entry, "
        "<span style='color:#c80000'>red</span>: a missing one, the construction's "
        "production in brackets).";
    for (const CellDifference& d : grammarAnalysis().differences) {
        if (d.terminal == EndOfInputColumn) continue;  // the end of the input has no column
        // A stored production makes the difference an extra entry, framed with a solid line around
        // the number already there. With 0 stored the entry is missing: the frame is dashed, and a
        // built production 12 is written as "(12)".
        bool extra = d.stored != 0;
        QPen pen(extra ? ExtraCellColour : MissingCellColour, 2);
        if (!extra) {
            pen.setStyle(Qt::DashLine);
            table_->setCellText(d.nonterminal - 1, d.terminal - 1, QString("(%1)").arg(d.built),
                                MissingCellColour);
        }
        table_->frameCell(d.nonterminal - 1, d.terminal - 1, pen);
        // The legend is rich text, so a "<" in the difference's text would be read as a tag if it
        // were not escaped.
        notes += "<br>" + QString::fromStdString(differenceText(d)).toHtmlEscaped();
    }
    tableView_ = new GridView(table_);
    tableView_->setObjectName("parseTable");
    auto* legend = new QLabel(notes);
    legend->setObjectName("differences");
    legend->setTextFormat(Qt::RichText);
    // The box must have a QVBoxLayout with the heading and the table in its first two places: the
    // cast below and the position 2 for the reason depend on it.
    QWidget* box = headed(
        "<b>Parse table</b> (production numbers; the last press's cell in yellow, the "
        "top nonterminal's row and the current token's column tinted)",
        tableView_, legend);
    cellReason_ = new QLabel;
    cellReason_->setObjectName("cellReason");
    cellReason_->setTextFormat(Qt::PlainText);
    cellReason_->setWordWrap(true);
    cellReason_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // under the table
    static_cast<QVBoxLayout*>(box->layout())->insertWidget(2, new FixedLines(cellReason_, 3));
    return box;
}

void GrammarWindow::showCellUsed(std::optional<TableCell> cell) {
    // Two absent cells are the same; the numbers are compared only when both cells are there.
    // Without the early return each refresh would scroll back to the cell and undo the user's own
    // scrolling.
    bool same = cell.has_value() == shownCell_.has_value() &&
                (!cell || (cell->nonterminal == shownCell_->nonterminal &&
                           cell->terminal == shownCell_->terminal));
    if (same) return;
    shownCell_ = cell;
    if (!cell) {
        table_->mark({});
        productions_->clearSelection();
        return;
    }
    int row = cell->nonterminal - 1;
    int column = cell->terminal - 1;
    // QPoint takes the column as x and the row as y, the reverse of showCell's order.
    table_->mark({QPoint(column, row)});
    tableView_->showCell(row, column);
    int p = ParseTable[at(cell->nonterminal)][at(cell->terminal)];
    // A used cell can hold no production. It is still marked and scrolled to, but no row of the
    // productions is selected.
    if (p == 0) {
        productions_->clearSelection();
        return;
    }
    productions_->selectRow(p - 1);
    productions_->scrollToItem(productions_->item(p - 1, 0));
}

// The explanation of the press that used the cell says why the cell holds what it holds.
void GrammarWindow::showCellReason(std::optional<TableCell> cell, const History& history) {
    if (!cell) {
        cellReason_->setText(
            "Cell used: none by the last press; an expansion of Parse or "
            "Compile uses one.");
        return;
    }
    // The record just before done() is read, so with a cell given the history must have at least
    // one press done.
    const Explanation& said = history.records()[history.done() - 1].explanation;
    QString text = "Cell used (" + qs(said.kind) + "): " + qs(said.text);
    cellReason_->setText(text);
    cellReason_->setToolTip(text);  // whole, where the lines cut it
}

void GrammarWindow::refresh(const Workspace& ws, const History& history) {
    std::optional<TableCell> cell = lastCellUsed(history, ws);
    showCellUsed(cell);
    showCellReason(cell, history);
    bool running = ws.stepMode == StepMode::Parsing || ws.stepMode == StepMode::Compiling;
    // Outside these two modes, or with an empty stack, there is no top to look up, and both tints
    // are taken away.
    if (!running || ws.parseStack.lineCount() == 0) {
        table_->tint(-1, -1);
        return;
    }
    std::string top = topText(ws.parseStack);
    // tint shows nothing for an index outside the grid. A result of 0 from either function becomes
    // -1 here and leaves that row or column plain, while the other can still be tinted.
    table_->tint(nonterminalIndex(top) - 1, terminalIndex(tokenClassOf(ws)) - 1);
}
