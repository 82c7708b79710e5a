#pragma once
// A list pane: the lines of one core Pane in a list view, in the pane's order, with its one
// selected line kept in view. The user's own selection goes back to the core with selectLine.

#include <QListView>

#include "pane.h"
#include "refresh_later.h"

class PaneModel;

class PaneList : public QListView, private PaneListener {
    Q_OBJECT
public:
    explicit PaneList(QWidget* parent);
    ~PaneList() override;

    void bind(Pane& pane);
    void refresh();  // catches up now with the changes the core has made

signals:
    void lineDoubleClicked();  // anywhere in the list, after the list's own handling

protected:
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    void lineInserted(int index) override;
    void lineRemoved(int index) override;
    void lineReplaced(int index) override;
    void linesCleared() override;
    void selectionMoved(int index) override;
    void showPane();
    void userSelected();

    Pane* pane_ = nullptr;
    PaneModel* model_;  // a child, so that it outlives the view's own teardown
    RefreshLater later_{this, [this] { showPane(); }};
    bool showing_ = false;  // the selection changes because the core's is shown, not the user's
};
