/*
 * Builds the panes from the PanePlaces table, hands each to the zoom for its geometry, and
 * connects them to a workspace. The constructor makes the widgets, bind() then attaches the data,
 * and refresh() has them show it. Both the constructor and bind() walk the table in the same
 * order, which is how each list finds its own data. A double-click in one of two paired lists
 * selects and aligns the same line in the other.
 */
#include "work_area.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <algorithm>
#include <iterator>

#include "memory_names.h"
#include "pane_list.h"
#include "quad_words.h"
#include "source_editor.h"
#include "text_label.h"
#include "window_layout.h"
#include "workspace.h"
#include "zoom.h"

namespace {

// The memories: a line's index is its cell's address, shown beside it.
constexpr int AddressedIds[] = {190, 200};

QLabel* addLabel(QWidget* parent, Zoom& zoom, const PanePlace& spec) {
    auto* label = new QLabel(spec.title, parent);
    // The number is one above the pane's: pane 190 has label191.
    label->setObjectName(QString("label%1").arg(spec.id + 1));
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    zoom.place(label, {spec.x + 2, labelTop(spec), spec.width, PaneLabelHeight});
    return label;
}

}  // namespace

WorkArea::WorkArea(QWidget* parent, Zoom& zoom, Breakpoints& breakpoints)
    : QFrame(parent), client_(new QWidget(this)) {
    setObjectName("WorkArea");
    setWindowTitle("Work");
    setFrameStyle(QFrame::Box | QFrame::Plain);
    setLineWidth(1);
    // Comes after the frame style and width are set, because the zoom skips frameless widgets and
    // records the present width as the one at 100%. It also comes before the panes exist, since
    // place() registers their frames itself.
    zoom.keepFrames(this);
    client_->setObjectName("WorkAreaClient");
    for (const PanePlace& spec : PanePlaces) {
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
            source_ = new SourceEditor(breakpoints, client_);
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
        // Told to assistive technology as what labels the pane: a reader that guessed from the
        // neighbours would take the label made before it, the previous pane's.
        addLabel(client_, zoom, spec)->setBuddy(pane);
        if (pane == source_) source_->setFocus();
    }
}

void WorkArea::bind(Workspace& ws) {
    ws_ = &ws;
    auto list = lists_.begin();
    for (const PanePlace& spec : PanePlaces) {
        if (!spec.pane) continue;
        // The table must name a workspace member for exactly the panes of kind List; otherwise
        // this iterator falls out of step with it.
        PaneList* view = *list++;
        view->bind(ws.*spec.pane);
        if (spec.pane != &Workspace::quads) continue;
        // The function keeps a reference to the workspace, which must therefore outlive its use by
        // the list.
        view->describeRows([&ws](int row) {
            std::string words = quadInWords(*ws.quads.lineAt(row), MemoryNames(ws));
            return QString::fromLatin1(words.data(), static_cast<qsizetype>(words.size()));
        });
    }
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
    if (paneId == StatesId)
        ws_->characters.selectLine(ws_->states.selectedIndex());
    else
        ws_->states.selectLine(ws_->characters.selectedIndex());
    // Brings the lists up to date with the new selection before their rows are read below.
    refresh();
    auto list = [this](int id) { return client_->findChild<PaneList*>(QString("pane%1").arg(id)); };
    PaneList* clicked = list(paneId);
    PaneList* other = list(paneId == StatesId ? CharactersId : StatesId);
    // Keeps the distance from the top equal: with row 12 selected and row 5 on top, the line
    // stands 7 down, so the other list, also at 12, is scrolled to 5.
    if (clicked->selectedRow() >= 0)
        other->scrollToTop(other->selectedRow() - (clicked->selectedRow() - clicked->topRow()));
}

void WorkArea::resizeEvent(QResizeEvent* event) {
    QFrame::resizeEvent(event);
    // The contents rectangle excludes the border, so the panes' coordinates start inside it.
    client_->setGeometry(contentsRect());
}
