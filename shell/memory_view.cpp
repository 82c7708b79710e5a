/*
 * Shows a run's cells as a read-only table: CellTable is the model that holds copies of the names
 * and values, and MemoryView feeds and sizes it. Names and values arrive by separate calls and are
 * matched by address, so either may come first. Each call replaces what the model held and signals
 * the change. The row changed last travels with the values, for the highlight and the scrolling.
 */
#include "memory_view.h"

#include <QAbstractTableModel>
#include <QEvent>
#include <QHeaderView>

#include <cctype>

#include "memory_names.h"

namespace {

enum Column { Address, Name, Value, Columns };
const char* const ColumnTitles[Columns] = {"Address", "Name", "Value"};
const QColor ChangedColour(255, 214, 102);

}  // namespace

class CellTable : public QAbstractTableModel {
public:
    using QAbstractTableModel::QAbstractTableModel;

    void setNames(std::vector<QString> names) {
        names_ = std::move(names);
        if (!cells_.empty()) emit dataChanged(index(0, Name), index(rowCount() - 1, Name));
    }

    // changed_ is set before a signal goes out, so that a repaint finds the new highlight. A new
    // number of cells needs a model reset; with the same number, dataChanged keeps the scroll
    // position, and it covers every row because the highlight may leave one row and reach another.
    void setCells(const std::vector<std::int16_t>& cells, int changed) {
        changed_ = changed;
        if (cells.size() != cells_.size()) {
            beginResetModel();
            cells_ = cells;
            endResetModel();
        } else {
            cells_ = cells;
            if (!cells_.empty()) emit dataChanged(index(0, 0), index(rowCount() - 1, Columns - 1));
        }
    }

    int changed() const { return changed_; }

    int rowCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : static_cast<int>(cells_.size());
    }
    int columnCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : Columns;
    }

    // With changed_ at -1 no row matches the highlight. A row past the end of names_ shows an
    // empty name, since names and cells may differ in number.
    QVariant data(const QModelIndex& at, int role) const override {
        auto row = static_cast<std::size_t>(at.row());
        if (role == Qt::BackgroundRole && at.row() == changed_) return ChangedColour;
        if (role == Qt::TextAlignmentRole && at.column() != Name)
            return QVariant(Qt::AlignRight | Qt::AlignVCenter);
        if (role != Qt::DisplayRole) return {};
        switch (at.column()) {
        case Address: return at.row();
        case Name: return row < names_.size() ? names_[row] : QString();
        default: return cells_[row];
        }
    }

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
        if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
        return ColumnTitles[section];
    }

private:
    std::vector<std::int16_t> cells_;
    std::vector<QString> names_;  // by address
    int changed_ = -1;
};

MemoryView::MemoryView(QWidget* parent) : QTableView(parent), table_(new CellTable(this)) {
    // The columns exist once the model is set, so this comes before the calls that size a column.
    setModel(table_);
    setSelectionMode(QAbstractItemView::NoSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setFocusPolicy(Qt::NoFocus);
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    horizontalHeader()->setSectionResizeMode(Name, QHeaderView::Stretch);
    fitToFont();
}

// Fixed widths: measuring the rows at every refresh would cost more than the run. They are
// measured again when the font changes with the zoom.
void MemoryView::fitToFont() {
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 2);
    setColumnWidth(Address, fontMetrics().horizontalAdvance("Address") + 12);
    // No 16-bit value has a longer text than this one.
    setColumnWidth(Value, fontMetrics().horizontalAdvance("-32768") + 16);
}

void MemoryView::changeEvent(QEvent* event) {
    QTableView::changeEvent(event);
    if (event->type() == QEvent::FontChange) fitToFont();
}

// The name "10" is shown as "literal 10" and "-5" as "literal -5", while "t12" stays as it is. The
// cast is needed because isdigit is undefined for a negative char.
void MemoryView::nameCells(const MemoryNames& names, int cells) {
    std::vector<QString> shown;
    for (int address = 0; address < cells; ++address) {
        std::string name = names.cell(address);
        // A literal goes by its value, which alone would read as the cell's value.
        if (!name.empty() && (std::isdigit(static_cast<unsigned char>(name[0])) || name[0] == '-'))
            name.insert(0, "literal ");
        shown.push_back(QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size())));
    }
    table_->setNames(std::move(shown));
}

void MemoryView::showCells(const std::vector<std::int16_t>& cells, int changed) {
    table_->setCells(cells, changed);
    if (changed >= 0) scrollTo(table_->index(changed, Value));
}

void MemoryView::clear() {
    table_->setNames({});
    table_->setCells({}, -1);
}

int MemoryView::changedRow() const { return table_->changed(); }

// The row must be that of an existing cell, as data() reads cells_ without a range check.
QString MemoryView::valueText(int row) const {
    return table_->data(table_->index(row, Value), Qt::DisplayRole).toString();
}
