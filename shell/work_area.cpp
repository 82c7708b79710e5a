#include "work_area.h"

#include <QLabel>

#include "window_layout.h"
#include "pane_list.h"
#include "source_editor.h"
#include "text_label.h"
#include "workspace.h"

namespace {

QLabel* addLabel(QWidget* parent, const PanePlace& spec) {
    auto* label = new QLabel(spec.title, parent);
    label->setObjectName(QString("label%1").arg(spec.id + 1));
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setGeometry(spec.x + 2, labelTop(spec), spec.width, PaneLabelHeight);
    return label;
}

}  // namespace

WorkArea::WorkArea(QWidget* parent) : QFrame(parent), client_(new QWidget(this)) {
    setObjectName("WorkArea");
    setWindowTitle("Work");
    setFrameStyle(QFrame::Box | QFrame::Plain);
    setLineWidth(1);
    client_->setObjectName("WorkAreaClient");
    for (const PanePlace& spec : PanePlaces) {
        QWidget* pane = nullptr;
        switch (spec.kind) {
        case PaneKind::List: {
            auto* list = new PaneList(client_);
            connect(list, &PaneList::lineDoubleClicked, this,
                    [this, id = spec.id] { mirrorSelection(id); });
            lists_.push_back(list);
            pane = list;
            break;
        }
        case PaneKind::Editor: source_ = new SourceEditor(client_); pane = source_; break;
        case PaneKind::Text:
            lexeme_ = new TextLabel(client_);
            lexeme_->setFrameStyle(QFrame::Box | QFrame::Plain);
            lexeme_->setLineWidth(1);
            pane = lexeme_;
            break;
        }
        pane->setObjectName(QString("pane%1").arg(spec.id));
        pane->setGeometry(spec.x, spec.y, spec.width, spec.height);
        addLabel(client_, spec);
        if (pane == source_) source_->setFocus();
    }
}

void WorkArea::bind(Workspace& ws) {
    ws_ = &ws;
    auto list = lists_.begin();
    for (const PanePlace& spec : PanePlaces)
        if (spec.pane) (*list++)->bind(ws.*spec.pane);
    lexeme_->bind(ws.lexeme);
    source_->bind(ws);
}

void WorkArea::refresh() {
    for (PaneList* list : lists_) list->refresh();
    lexeme_->refresh();
    source_->refresh();
}

// A double-click in Characters or States selects the same step of the automaton in the other.
void WorkArea::mirrorSelection(int paneId) {
    if (!ws_) return;
    if (paneId == StatesId) ws_->characters.selectLine(ws_->states.selectedIndex());
    else if (paneId == CharactersId) ws_->states.selectLine(ws_->characters.selectedIndex());
    refresh();
}

void WorkArea::resizeEvent(QResizeEvent* event) {
    QFrame::resizeEvent(event);
    client_->setGeometry(contentsRect());
}
