#include "qt_message_boxes.h"

#include <QLabel>
#include <QMessageBox>
#include <QScreen>

namespace {

QMessageBox::Icon iconOf(BoxIcon icon) {
    switch (icon) {
    case BoxIcon::Information: return QMessageBox::Information;
    case BoxIcon::Exclamation: return QMessageBox::Warning;
    case BoxIcon::Question: return QMessageBox::Question;
    }
    return QMessageBox::NoIcon;
}

// The buttons in their order on the box; the first is the default.
QList<QMessageBox::StandardButton> buttonsOf(BoxButtons buttons) {
    switch (buttons) {
    case BoxButtons::Ok: return {QMessageBox::Ok};
    case BoxButtons::OkCancel: return {QMessageBox::Ok, QMessageBox::Cancel};
    case BoxButtons::YesNoCancel: return {QMessageBox::Yes, QMessageBox::No, QMessageBox::Cancel};
    }
    return {QMessageBox::Ok};
}

BoxAnswer answerOf(QMessageBox::StandardButton button) {
    switch (button) {
    case QMessageBox::Ok: return BoxAnswer::Ok;
    case QMessageBox::Yes: return BoxAnswer::Yes;
    case QMessageBox::No: return BoxAnswer::No;
    default: return BoxAnswer::Cancel;
    }
}

// The core's texts are bytes: its own ASCII and the system's file names.
QString qtText(const std::string& text) {
    return QString::fromLocal8Bit(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

// Level with the widget's top: right of the whole window where the screen has room, so that
// no pane is covered; else right of the widget, moved left or up only as far as the screen needs.
void QtMessageBoxes::place(QWidget& box) const {
    if (!beside_ || !beside_->isVisible()) return;
    constexpr int Gap = 8;
    QSize size = box.sizeHint();
    QRect screen = beside_->screen()->availableGeometry();
    QPoint at = beside_->mapToGlobal(QPoint(beside_->width() + Gap, 0));
    int besideWindow = beside_->window()->frameGeometry().right() + Gap;
    if (besideWindow + size.width() <= screen.right()) at.setX(besideWindow);
    at.setX(std::max(screen.left(), std::min(at.x(), screen.right() - size.width())));
    at.setY(std::max(screen.top(), std::min(at.y(), screen.bottom() - size.height())));
    box.move(at);
}

BoxAnswer QtMessageBoxes::showBox(const std::string& text, const std::string& title, BoxIcon icon,
                                  BoxButtons buttons, const std::string& detail) {
    beforeShow_();
    QMessageBox box(iconOf(icon), qtText(title), qtText(text), QMessageBox::NoButton, owner_);
    if (!detail.empty()) {
        box.setInformativeText(qtText(detail));
        // The detail quotes the source, which may hold "<": never read it as markup.
        if (auto* label = box.findChild<QLabel*>("qt_msgbox_informativelabel"))
            label->setTextFormat(Qt::PlainText);
    }
    if (owner_) box.setFont(owner_->font());  // the zoom of the window it stands over
    QList<QMessageBox::StandardButton> order = buttonsOf(buttons);
    for (QMessageBox::StandardButton button : order) box.addButton(button);
    box.setDefaultButton(order.first());
    box.setWindowModality(Qt::WindowModal);
    place(box);
    box.exec();
    // Closed without a button: the answer is the last one, Cancel or the only OK.
    QAbstractButton* clicked = box.clickedButton();
    return clicked ? answerOf(box.standardButton(clicked)) : answerOf(order.last());
}
