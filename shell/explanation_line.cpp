/*
 * Shows the reason for a press as a few lines of text in a widget of fixed size. showExplanation
 * stores the explanation and its anchor and calls layOut, which cuts the text to the room there is
 * and lays it out; paintEvent only draws that layout. A change of size, font or palette goes back
 * to layOut, which works again from the stored explanation. A left click, Return, Enter or Space
 * emits helpAsked with the stored anchor.
 */
#include "explanation_line.h"

#include <QAccessible>
#include <QKeyEvent>
#include <QPainter>

#include "zoom.h"

namespace {

constexpr const char* BeforeFirstPress =
    "Press a button: this line says why the press did what it did.";
constexpr const char* HelpHint = "Click, or press Enter, for the help page on it.";
constexpr qreal Inset = 4;  // at each side, and half of it above and below

QString latin1(const std::string& text) {
    return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

// How much of `text` shows in `lines` lines of `width` in `font`: all of it, or up to the
// last line's start and that line cut short with "...".
QString fitted(const QString& text, const QFont& font, qreal width, int lines) {
    // A trial layout: it finds where each line starts at this width and is then dropped. layOut
    // lays out the returned text again to draw it.
    QTextLayout layout(text, font);
    layout.beginLayout();
    int lastStart = 0;
    for (int i = 0; i < lines; ++i) {
        QTextLine line = layout.createLine();
        if (!line.isValid()) break;
        line.setLineWidth(width);
        lastStart = line.textStart();
    }
    // One line more than allowed is asked for; if it is valid, text is left over. With three lines
    // the fourth decides.
    bool more = layout.createLine().isValid();
    layout.endLayout();
    if (!more) return text;
    // If the last line starts at character 85, the first 85 stay as they are and all the rest is
    // shortened to one line's width.
    return text.left(lastStart) +
           QFontMetrics(font).elidedText(text.mid(lastStart), Qt::ElideRight, int(width));
}

}  // namespace

ExplanationLine::ExplanationLine(Zoom& zoom, int width, QWidget* parent) : QWidget(parent) {
    setObjectName("ExplanationLine");
    setAccessibleName("Why the last press did what it did");
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    // Of fixed size, so that a new text never lays the window out again.
    setFixedSize(zoom.scaled(QSize(width, Height)));
    connect(&zoom, &Zoom::changed, this,
            [this, &zoom, width] { setFixedSize(zoom.scaled(QSize(width, Height))); });
    showExplanation({}, "concepts");
}

void ExplanationLine::showExplanation(const Explanation& explanation, const QString& anchor) {
    // The first call passes whatever it brings, as shown_ is still false. Later the same
    // explanation and anchor do nothing, so that no second alert goes out for them.
    if (shown_ && explanation == explanation_ && anchor == anchor_) return;
    shown_ = true;
    explanation_ = explanation;
    anchor_ = anchor;
    QString said = explanation.kind.empty()
                       ? BeforeFirstPress
                       : latin1(explanation.kind) + ": " + latin1(explanation.text);
    setToolTip(said + "\n" + HelpHint);
    setAccessibleDescription(said);
    layOut();
    QAccessibleEvent told(this, QAccessible::Alert);
    QAccessible::updateAccessibility(&told);
}

void ExplanationLine::layOut() {
    QString kind = latin1(explanation_.kind);
    QString text =
        explanation_.kind.empty() ? BeforeFirstPress : kind + ": " + latin1(explanation_.text);
    QRectF room = QRectF(rect()).adjusted(Inset, Inset / 2, -Inset, -Inset / 2);
    // At least one line, however low the widget. A room 48 high with a line spacing of 15 gives
    // three lines.
    int lines = std::max(1, int(room.height()) / fontMetrics().lineSpacing());
    layout_.setText(fitted(text, font(), room.width(), lines));
    layout_.setFont(font());
    // The text starts with the kind, so the link is its first kind.size() characters; before the
    // first press the kind is empty and nothing is underlined.
    QTextLayout::FormatRange link{0, static_cast<int>(kind.size()), {}};
    link.format.setForeground(palette().link());
    link.format.setFontUnderline(true);
    layout_.setFormats({link});
    layout_.beginLayout();
    qreal y = 0;
    for (QTextLine line = layout_.createLine(); line.isValid(); line = layout_.createLine()) {
        line.setLineWidth(room.width());
        line.setPosition({0, y});
        y += line.height();
    }
    layout_.endLayout();
    update();
}

// Inset as a whole is what layOut takes off the height, half above and half below.
bool ExplanationLine::fits() const { return layout_.boundingRect().height() <= height() - Inset; }

void ExplanationLine::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::WindowText));
    layout_.draw(&painter, QPointF(Inset, Inset / 2));
}

void ExplanationLine::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    layOut();
}

void ExplanationLine::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::FontChange || event->type() == QEvent::PaletteChange) layOut();
}

void ExplanationLine::mouseReleaseEvent(QMouseEvent* event) {
    // A button released outside the line, after dragging away, asks for nothing.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit helpAsked(anchor_);
}

void ExplanationLine::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space: emit helpAsked(anchor_); return;
    default: QWidget::keyPressEvent(event);
    }
}
