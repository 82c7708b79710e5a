#pragma once
// A list pane: the lines of one core Pane, drawn straight from it, one text line per row, in
// the pane's order, with its one selected line kept in view. The core's Pane stays the only
// copy of the lines, so a change costs nothing here until the window catches up, and drawing
// touches only the rows in view, however long the pane has grown.

#include <QAbstractScrollArea>

#include "pane.h"
#include "refresh_later.h"

class PaneList : public QAbstractScrollArea, private PaneListener {
    Q_OBJECT
public:
    explicit PaneList(QWidget* parent);

    void bind(Pane& pane);
    void refresh();  // catches up now with the changes the core has made

    int rowCount() const { return pane_ ? pane_->lineCount() : 0; }
    QString rowText(int row) const;  // the line as the row shows it
    int selectedRow() const { return pane_ ? pane_->selectedIndex() : -1; }
    int topRow() const;  // the first row in view
    int rowsInView() const;
    QRect rowRect(int row) const;  // in the viewport
    // A row the view marks apart from the selection (the quad a run stands at); -1 none.
    void markRow(int row);
    int markedRow() const { return marked_; }

signals:
    void lineDoubleClicked();  // anywhere in the list, after the list's own handling

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void lineInserted(int index) override;
    void lineRemoved(int index) override;
    void lineReplaced(int index) override;
    void linesCleared() override;
    void selectionMoved(int index) override;
    void showPane();
    void scrollToRow(int row);
    void userSelects(int row);
    int rowAt(int y) const;
    int rowHeight() const;

    Pane* pane_ = nullptr;
    int marked_ = -1;
    RefreshLater later_{this, [this] { showPane(); }};
};
