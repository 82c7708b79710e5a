/*
 * Hangs a helper object on a table that sizes rows and columns from the table's font, at once and
 * again whenever the table reports a font change. The table is the helper's parent and deletes it.
 */
#include "table_zoom.h"

#include <QApplication>
#include <QEvent>
#include <QHeaderView>
#include <QTableWidget>
#include <cmath>

namespace {

constexpr int RowPadding = 6;  // at 100%, above and below the text together

class TableFit : public QObject {
public:
    TableFit(QTableWidget* table, std::vector<ColumnWidth> widths)
        : QObject(table), table_(table), widths_(std::move(widths)) {
        table->installEventFilter(this);
        fit();
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == table_ && event->type() == QEvent::FontChange) fit();
        return false;
    }

private:
    void fit() {
        // The ratio to the application's font is the zoom: 15 points against 10 gives 1.5, so a
        // width of 80 becomes 120.
        double zoom = table_->font().pointSizeF() / QApplication::font().pointSizeF();
        auto scaled = [zoom](int length) { return static_cast<int>(std::lround(length * zoom)); };
        table_->horizontalHeader()->setFont(table_->font());  // the style gives it one of its own
        table_->verticalHeader()->setDefaultSectionSize(table_->fontMetrics().height() +
                                                        scaled(RowPadding));
        table_->resizeColumnsToContents();
        // Comes after the fit to contents, which would otherwise overwrite the given widths.
        for (ColumnWidth w : widths_) table_->setColumnWidth(w.column, scaled(w.atActualSize));
    }

    QTableWidget* table_;
    std::vector<ColumnWidth> widths_;
};

}  // namespace

void fitTableToItsFont(QTableWidget* table, std::vector<ColumnWidth> widths) {
    new TableFit(table, std::move(widths));
}
