#pragma once
// A list pane: the lines of one core Pane, drawn straight from it, one text line per row, in
// the pane's order, with its one selected line kept in view. The core's Pane stays the only
// copy of the lines, so a change costs nothing here until the window catches up, and drawing
// touches only the rows in view, however long the pane has grown. A line wider than the pane
// scrolls sideways and shows whole in a tooltip; a memory pane shows each line's address (its
// index) in a gutter that is no part of the line.

#include <QAbstractScrollArea>
#include <array>
#include <functional>
#include <string>

#include "pane.h"
#include "refresh_later.h"

class PaneList : public QAbstractScrollArea, private PaneListener {
    Q_OBJECT
public:
    explicit PaneList(QWidget* parent);

    void bind(Pane& pane);
    void refresh();        // catches up now with the changes the core has made
    void showAddresses();  // the gutter of line indices
    // What a row's tooltip says below the line: the Quads pane's quad in words.
    void describeRows(std::function<QString(int row)> describe) { describe_ = std::move(describe); }

    int rowCount() const { return pane_ ? pane_->lineCount() : 0; }
    QString rowText(int row) const;  // the line as the row shows it
    int selectedRow() const { return pane_ ? pane_->selectedIndex() : -1; }
    int topRow() const;  // the first row in view
    int rowsInView() const;
    QRect rowRect(int row) const;  // in the viewport
    void scrollToTop(int row);     // as far as the scroll range allows
    void copyLine() const;         // the selected line, or every line when none is selected
    void copyAll() const;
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
    bool viewportEvent(QEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void lineInserted(int index) override;
    void lineRemoved(int index) override;
    void lineReplaced(int index) override;
    void linesCleared() override;
    void selectionMoved(int index) override;
    void showPane();
    void tellAssistants();
    static void setSteps(QScrollBar* bar, int maximum, int page, int single);
    void scrollToRow(int row);
    void userSelects(int row);
    int rowAt(int y) const;
    int rowHeight() const;
    int margin() const;       // between the border and the text
    int gutterWidth() const;  // 0 without addresses
    void measure(int index);  // keeps widest_ up to the line
    void judgeFit();          // after a change of size, font or gutter

    Pane* pane_ = nullptr;
    bool addresses_ = false;
    int widest_ = 0;                   // pixels of the widest line that may not fit
    int fitChars_ = 0;                 // a line of no more characters certainly fits, unmeasured
    std::array<int, 256> advances_{};  // of each 8-bit character in the pane's font
    bool widthStale_ = false;          // a line went that may have been the widest
    bool rowsChanged_ = false;         // since assistive technology last heard
    bool selectionChanged_ = false;
    int marked_ = -1;
    std::function<QString(int row)> describe_;
    RefreshLater later_{this, [this] { showPane(); }};
};
