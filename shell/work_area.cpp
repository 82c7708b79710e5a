#include "work_area.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <algorithm>
#include <iterator>

#include "pane_list.h"
#include "source_editor.h"
#include "text_label.h"
#include "workspace.h"
#include "zoom.h"

namespace {

enum class PaneKind { List, Editor, Text };

struct PaneSpec {
    const char* title;
    PaneKind kind;
    int id;  // the label's is id + 1
    int x, y, width, height;
    Pane Workspace::*pane;  // list panes only
};

constexpr int CharactersId = 100;
constexpr int StatesId = 120;

// In creation order; x and y in the client rectangle, each label right after its pane.
constexpr PaneSpec Panes[] = {
    {"Characters", PaneKind::List, CharactersId, 102, 281, 102, 100, &Workspace::characters},
    {"Source Code", PaneKind::Editor, 110, -1, 24, 206, 192, nullptr},
    {"States", PaneKind::List, StatesId, -1, 281, 102, 100, &Workspace::states},
    {"Lexeme", PaneKind::Text, 130, 2, 240, 200, 20, nullptr},
    {"Token History", PaneKind::List, 140, 338, 25, 213, 64, &Workspace::tokenHistory},
    {"Parse Stack", PaneKind::List, 150, 205, 25, 132, 350, &Workspace::parseStack},
    {"Quads", PaneKind::List, 160, 338, 297, 105, 90, &Workspace::quads},
    {"Data Stack", PaneKind::List, 170, 338, 113, 105, 64, &Workspace::dataStack},
    {"Symbol Table", PaneKind::List, 180, 444, 113, 107, 64, &Workspace::symbolTable},
    {"Integer Memory", PaneKind::List, 190, 444, 297, 107, 90, &Workspace::integerMemory},
    {"String Memory", PaneKind::List, 200, 338, 200, 213, 75, &Workspace::stringMemory},
};

constexpr int LabelHeight = 17;

// The memories: a line's index is its cell's address, shown beside it.
constexpr int AddressedIds[] = {190, 200};

// A label sits 18 pixels above a list pane and 19 above the other two kinds.
QLabel* addLabel(QWidget* parent, Zoom& zoom, const PaneSpec& spec) {
    auto* label = new QLabel(spec.title, parent);
    label->setObjectName(QString("label%1").arg(spec.id + 1));
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    int above = spec.kind == PaneKind::List ? 18 : 19;
    zoom.place(label, {spec.x + 2, spec.y - above, spec.width, LabelHeight});
    return label;
}

}  // namespace

WorkArea::WorkArea(QWidget* parent, Zoom& zoom) : QFrame(parent), client_(new QWidget(this)) {
    setObjectName("WorkArea");
    setWindowTitle("Work");
    setFrameStyle(QFrame::Box | QFrame::Plain);
    setLineWidth(1);
    zoom.keepFrames(this);
    client_->setObjectName("WorkAreaClient");
    for (const PaneSpec& spec : Panes) {
        QWidget* pane = nullptr;
        switch (spec.kind) {
        case PaneKind::List: {
            auto* list = new PaneList(client_);
            if (std::find(std::begin(AddressedIds), std::end(AddressedIds), spec.id) !=
                std::end(AddressedIds))
                list->showAddresses();
            connect(list, &PaneList::lineDoubleClicked, this,
                    [this, id = spec.id] { mirrorSelection(id); });
            lists_.push_back(list);
            pane = list;
            break;
        }
        case PaneKind::Editor:
            source_ = new SourceEditor(client_);
            source_->editor()->setAccessibleName(spec.title);
            pane = source_;
            break;
        case PaneKind::Text:
            lexeme_ = new TextLabel(client_);
            lexeme_->setFrameStyle(QFrame::Box | QFrame::Plain);
            lexeme_->setLineWidth(1);
            pane = lexeme_;
            break;
        }
        pane->setObjectName(QString("pane%1").arg(spec.id));
        pane->setAccessibleName(spec.title);
        zoom.place(pane, {spec.x, spec.y, spec.width, spec.height});
        addLabel(client_, zoom, spec);
        if (pane == source_) source_->setFocus();
    }
}

void WorkArea::bind(Workspace& ws) {
    ws_ = &ws;
    auto list = lists_.begin();
    for (const PaneSpec& spec : Panes)
        if (spec.pane) (*list++)->bind(ws.*spec.pane);
    lexeme_->bind(ws.lexeme);
    source_->bind(ws);
}

void WorkArea::refresh() {
    for (PaneList* list : lists_) list->refresh();
    lexeme_->refresh();
    source_->refresh();
}

// A double-click in Characters or States selects the same step of the automaton in the other,
// scrolled so that the two lines stand level.
void WorkArea::mirrorSelection(int paneId) {
    if (!ws_ || (paneId != StatesId && paneId != CharactersId)) return;
    if (paneId == StatesId) ws_->characters.selectLine(ws_->states.selectedIndex());
    else ws_->states.selectLine(ws_->characters.selectedIndex());
    refresh();
    auto list = [this](int id) { return client_->findChild<PaneList*>(QString("pane%1").arg(id)); };
    PaneList* clicked = list(paneId);
    PaneList* other = list(paneId == StatesId ? CharactersId : StatesId);
    if (clicked->selectedRow() >= 0)
        other->scrollToTop(other->selectedRow() - (clicked->selectedRow() - clicked->topRow()));
}

void WorkArea::resizeEvent(QResizeEvent* event) {
    QFrame::resizeEvent(event);
    client_->setGeometry(contentsRect());
}
