/*
 * Shows the messages of a MessageList as rows, and below them how the chosen one's press stands to
 * the history. refresh() pulls new messages from the list, adds their rows and announces them;
 * choose() marks a message's place in the source and moves the editor there. Row i stands for
 * message i, and chosen_ is an index into the same list, so the rows are added in order and
 * dropped together when the list was cleared. The view does not move the history itself: it emits
 * goBefore and leaves that to the receiver.
 */
#include "message_view.h"

#include <QAccessible>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QTreeWidget>

#include "error_marks.h"
#include "message_list.h"
#include "source_editor.h"
#include "zoom.h"

namespace {

enum Column { PressColumn, PlaceColumn, TextColumn };

// At 100%: the rows, inset by the focus ring's width, and below them the chosen message's press
// (two lines) beside the command.
constexpr int Ring = 2;
constexpr int RowsHeight = 84;
constexpr int GoWidth = 130;
constexpr int PressWidth = 120;
constexpr int PlaceWidth = 116;

// Each byte becomes one character; the length is passed, so the text need not end at a zero byte.
QString latin1(const std::string& text) {
    return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

QString placeOf(const Message& message) {
    if (!message.place) return {};
    return QString("line %1, column %2").arg(message.place->line).arg(message.place->column);
}

// All that the message said: a box's text and its informative text.
QString wholeText(const Message& message) {
    // A warning has its whole wording in the summary, so text and detail are left out.
    if (message.kind == MessageKind::Warning) return latin1(message.summary);
    QString text = latin1(message.text);
    if (!message.detail.empty()) text += "\n" + latin1(message.detail);
    return text;
}

// A row as assistive technology reads it: what it says, then where and when.
QString spokenText(const Message& message) {
    QString text = latin1(message.summary);
    if (message.place) text += "; " + placeOf(message);
    if (message.press) text += "; " + latin1(message.press->counted);
    return text;
}

// The switch has no default, so a compiler can warn when a new kind is not handled; Information
// shares the final return.
QStyle::StandardPixmap iconOf(MessageKind kind) {
    switch (kind) {
    case MessageKind::Error: return QStyle::SP_MessageBoxCritical;
    case MessageKind::Warning: return QStyle::SP_MessageBoxWarning;
    case MessageKind::Information: break;
    }
    return QStyle::SP_MessageBoxInformation;
}

}  // namespace

MessageView::MessageView(MessageList& list, SourceEditor& source, ErrorMarks& marks, Zoom& zoom,
                         int width, QWidget* parent)
    : QFrame(parent),
      list_(list),
      source_(source),
      marks_(marks),
      rows_(new QTreeWidget(this)),
      standing_(new QLabel(this)),
      go_(new QPushButton("Back to Before It", this)) {
    setObjectName("MessageView");
    rows_->setObjectName("messageRows");
    rows_->setAccessibleName("Messages");
    rows_->setHeaderLabels({"Press", "Place", "Message"});
    rows_->setRootIsDecorated(false);
    rows_->setUniformRowHeights(true);
    rows_->setAllColumnsShowFocus(true);
    rows_->header()->setStretchLastSection(true);
    rows_->header()->setSectionsMovable(false);
    rows_->setFrameStyle(QFrame::Box | QFrame::Plain);
    rows_->setLineWidth(1);
    standing_->setObjectName("messageStanding");
    standing_->setAccessibleName("Chosen message's press");
    standing_->setTextFormat(Qt::PlainText);
    standing_->setWordWrap(true);
    standing_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    go_->setObjectName("messageGoBefore");
    go_->setAutoDefault(false);
    // With Height 118 this leaves 34 pixels. For a width of 551 the label runs from 4 to 413, and
    // the button starts at 419 and at 84 + (34 - 24) / 2 = 89 from the top.
    int below = Height - RowsHeight;
    zoom.place(rows_, {Ring, Ring, width - 2 * Ring, RowsHeight - Ring});
    zoom.place(standing_, {4, RowsHeight, width - GoWidth - 12, below});
    zoom.place(go_, {width - GoWidth - 2, RowsHeight + (below - 24) / 2, GoWidth, 24});
    // The signal tells of later changes, so the present zoom is applied by hand once.
    fitZoom(zoom);
    connect(&zoom, &Zoom::changed, this, [this, &zoom] { fitZoom(zoom); });
    // A click chooses the row it lands on; Enter, the row the keyboard has reached.
    connect(rows_, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem* item) { choose(rows_->indexOfTopLevelItem(item)); });
    // One mouse gesture may send both signals; choosing the same row again just repeats the same
    // marks.
    connect(rows_, &QTreeWidget::itemActivated, this,
            [this](QTreeWidgetItem* item) { choose(rows_->indexOfTopLevelItem(item)); });
    // The standing is asked for again at the click rather than kept from the last showStanding(),
    // so the index sent is that of the history as it is now.
    connect(go_, &QPushButton::clicked, this, [this] {
        if (!chosen_) return;
        PressStanding standing = list_.standing(list_.messages()[*chosen_]);
        if (standing.kind == PressStanding::InHistory) emit goBefore(standing.index);
    });
    showStanding();
}

void MessageView::refresh() {
    list_.catchUp();
    // The number of rows alone would not show that the list was cleared and filled again: with 3
    // rows shown and 5 new messages after a clear, only the last two would be added, below three
    // old rows. The choice goes too, since its index would mean another message.
    if (clears_ != list_.clears()) {
        clears_ = list_.clears();
        rows_->clear();
        chosen_.reset();
    }
    auto shown = static_cast<std::size_t>(rows_->topLevelItemCount());
    const std::vector<Message>& messages = list_.messages();
    for (std::size_t i = shown; i < messages.size(); ++i) addRow(i);
    if (messages.size() > shown) {
        rows_->scrollToItem(rows_->topLevelItem(rows_->topLevelItemCount() - 1));
        announce(shown);
    }
    // Needed even without new messages, because a press or a step back changes how the chosen
    // message stands to the history.
    showStanding();
}

// The item appends itself to rows_, so calls must come in ascending order of index for row and
// message to agree.
void MessageView::addRow(std::size_t index) {
    const Message& message = list_.messages()[index];
    auto* row = new QTreeWidgetItem(rows_);
    row->setText(PressColumn, message.press ? latin1(message.press->counted) : QString());
    row->setText(PlaceColumn, placeOf(message));
    row->setText(TextColumn, latin1(message.summary));
    row->setIcon(TextColumn, style()->standardIcon(iconOf(message.kind)));
    row->setData(TextColumn, Qt::AccessibleTextRole, spokenText(message));
    for (int column : {PressColumn, PlaceColumn, TextColumn})
        row->setToolTip(column, wholeText(message));
}

void MessageView::choose(int row) {
    // indexOfTopLevelItem gives -1 for an item it does not find.
    if (row < 0) return;
    chosen_ = static_cast<std::size_t>(row);
    const Message& message = list_.messages()[*chosen_];
    // A message without a token has no place to mark; the editor stays where it is and just the
    // standing is renewed.
    if (message.token) {
        bool warning = message.kind == MessageKind::Warning;
        marks_.markChosen(*message.token, warning ? message.summary : message.detail, !warning);
        QPlainTextEdit* editor = source_.editor();
        QTextCursor cursor = editor->textCursor();
        // The token's offset in the source is turned into the editor's own position first.
        // textCursor() gives a copy, so the move takes effect at setTextCursor(), which also drops
        // any selection.
        cursor.setPosition(source_.editorPosition(message.token->start));
        editor->setTextCursor(cursor);
        editor->ensureCursorVisible();
    }
    showStanding();
}

void MessageView::showStanding() {
    if (!chosen_) {
        standing_->setText("Choose a message to see its place and its press.");
        go_->setText("Back to Before It");
        go_->setEnabled(false);
        return;
    }
    const Message& message = list_.messages()[*chosen_];
    PressStanding standing = list_.standing(message);
    standing_->setText(latin1(list_.standingText(message)));
    // Back to it as a rule; Forward when Back went past it already.
    go_->setText(standing.away > 0 ? "Forward to Before It" : "Back to Before It");
    // At away == 0 the history is already at the state before the message, so there is nowhere to
    // go.
    go_->setEnabled(standing.kind == PressStanding::InHistory && standing.away != 0);
}

// The rows an assistant may read on its own; the new message is told as well, as an alert.
void MessageView::announce(std::size_t firstNew) {
    // At least one message must be new, as back() needs one; refresh() sees to that. With firstNew
    // 4 and 7 messages, the text says "3 new messages" and gives the last one.
    const std::vector<Message>& messages = list_.messages();
    QString told = messages.size() - firstNew > 1 ? QString("%1 new messages; the last: %2")
                                                        .arg(messages.size() - firstNew)
                                                        .arg(spokenText(messages.back()))
                                                  : "New message: " + spokenText(messages.back());
    // The description is set before the alert, so that a reader who asks on hearing it gets the
    // new text.
    rows_->setAccessibleDescription(told);
    QAccessibleEvent alert(rows_, QAccessible::Alert);
    QAccessible::updateAccessibility(&alert);
}

// The places of the three children follow the zoom through zoom.place(); what is left for here is
// the view's height, the icons and the two fixed columns. The message column stretches over the
// rest.
void MessageView::fitZoom(Zoom& zoom) {
    setFixedHeight(zoom.scaled(Height));
    rows_->setIconSize(zoom.scaled(QSize(12, 12)));
    rows_->header()->resizeSection(PressColumn, zoom.scaled(PressWidth));
    rows_->header()->resizeSection(PlaceColumn, zoom.scaled(PlaceWidth));
}
