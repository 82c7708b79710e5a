#pragma once
// A one-line text of the core shown in a label: the Lexeme field (bordered) and the status
// line (plain). The scanner changes the Lexeme once per character; the label shows the last.

#include <QLabel>
#include <string>

#include "refresh_later.h"
#include "workspace.h"

class TextLabel : public QLabel, private TextListener {
public:
    explicit TextLabel(QWidget* parent);

    void bind(LexemeField& field) { field.setListener(this); }
    void bind(StatusLine& line) { line.setListener(this); }
    void refresh();  // catches up now with the text the core has set

private:
    void textChanged(const std::string& text) override;
    void showText();

    std::string text_;
    RefreshLater later_{this, [this] { showText(); }};
};
