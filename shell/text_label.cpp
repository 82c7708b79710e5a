#include "text_label.h"

TextLabel::TextLabel(QWidget* parent) : QLabel(parent) {
    setTextFormat(Qt::PlainText);  // a lexeme such as <b> is text, not markup
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

void TextLabel::refresh() { later_.runNow(); }

void TextLabel::textChanged(const std::string& text) {
    text_ = text;
    later_.request();
}

void TextLabel::showText() {
    setText(QString::fromLatin1(text_.data(), static_cast<qsizetype>(text_.size())));
}
