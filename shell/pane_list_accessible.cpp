/*
 * Answers assistive technology's questions about a PaneList, through a factory that Qt calls when
 * it wants an interface for a widget. The list's interface makes a row's interface when that row
 * is first asked for and registers it with QAccessible, keeping just the id. A row stores its
 * index and no text, so its name, state and place are read from the list at each call.
 */
#include "pane_list_accessible.h"

#include <QAccessibleWidget>
#include <QHash>

#include "pane_list.h"

namespace {

// One row, known by its index; it stays valid while the pane has that many lines.
class RowAccessible : public QAccessibleInterface {
public:
    RowAccessible(PaneList* list, int row) : list_(list), row_(row) {}

    // With 5 lines, rows 0 to 4 are valid. Row 4 stops being valid when a line goes, and is valid
    // again, naming whatever line then stands there, when one is added.
    bool isValid() const override { return list_ && row_ < list_->rowCount(); }
    // A row has no QObject behind it, so clients reach it by its registered id.
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return parent()->window(); }
    QAccessibleInterface* parent() const override {
        return QAccessible::queryAccessibleInterface(list_);
    }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QString text(QAccessible::Text t) const override {
        return t == QAccessible::Name ? list_->rowText(row_) : QString();
    }
    void setText(QAccessible::Text, const QString&) override {}
    QAccessible::Role role() const override { return QAccessible::ListItem; }
    QAccessible::State state() const override {
        QAccessible::State s;
        s.selectable = true;
        s.focusable = true;
        s.selected = row_ == list_->selectedRow();
        s.focused = s.selected && list_->hasFocus();
        // With row 10 on top and 5 rows in view, rows 10 to 14 count as visible.
        s.invisible = row_ < list_->topRow() || row_ >= list_->topRow() + list_->rowsInView();
        return s;
    }
    // The list gives the rectangle in viewport coordinates, while accessibility clients expect the
    // screen's.
    QRect rect() const override {
        QRect inView = list_->rowRect(row_);
        return {list_->viewport()->mapToGlobal(inView.topLeft()), inView.size()};
    }

private:
    // Becomes null when the list is destroyed, so isValid() still works for a row that outlives
    // it.
    QPointer<PaneList> list_;
    int row_;
};

class PaneListAccessible : public QAccessibleWidget {
public:
    explicit PaneListAccessible(PaneList* list) : QAccessibleWidget(list, QAccessible::List) {}
    // The rows belong to no QObject whose end would drop them, so they are unregistered and
    // deleted here.
    ~PaneListAccessible() override {
        for (QAccessible::Id id : std::as_const(rows_)) QAccessible::deleteAccessibleInterface(id);
    }

    int childCount() const override { return list()->rowCount(); }
    QAccessibleInterface* child(int index) const override {
        if (index < 0 || index >= childCount()) return nullptr;
        auto found = rows_.constFind(index);
        if (found != rows_.constEnd()) return QAccessible::accessibleInterface(*found);
        // Registering hands the row over to QAccessible's cache; the id kept here finds the same
        // interface for the next request.
        auto* row = new RowAccessible(list(), index);
        rows_.insert(index, QAccessible::registerAccessibleInterface(row));
        return row;
    }
    // Finds only rows that child() has handed out, by comparing pointers.
    int indexOfChild(const QAccessibleInterface* child) const override {
        for (auto it = rows_.constBegin(); it != rows_.constEnd(); ++it)
            if (QAccessible::accessibleInterface(it.value()) == child) return it.key();
        return -1;
    }
    QAccessibleInterface* childAt(int x, int y) const override {
        QPoint inView = list()->viewport()->mapFromGlobal(QPoint(x, y));
        // Only rows in view can lie under a point. With row 3 on top, room for 10 and 8 lines, it
        // tries rows 3 to 7.
        for (int row = list()->topRow();
             row < std::min(childCount(), list()->topRow() + list()->rowsInView()); ++row)
            if (list()->rowRect(row).contains(inView)) return child(row);
        return nullptr;
    }

private:
    PaneList* list() const { return static_cast<PaneList*>(widget()); }

    mutable QHash<int, QAccessible::Id> rows_;  // the rows asked for so far
};

QAccessibleInterface* paneListFactory(const QString& className, QObject* object) {
    if (className == QLatin1String("PaneList") && object && object->isWidgetType())
        return new PaneListAccessible(static_cast<PaneList*>(object));
    return nullptr;
}

}  // namespace

// Qt keeps the interface it has made for an object, so this must run before a list is first asked
// about.
void installPaneListAccessibility() {
    static bool installed = false;
    if (installed) return;
    QAccessible::installFactory(paneListFactory);
    installed = true;
}
