/*
 * Shows help pages in a text browser with history buttons and a word search over the current page.
 * The browser keeps the history itself: its signals enable or disable the buttons, and their
 * clicks go straight to it. Typing and Enter share one search routine, which works from the
 * browser's text cursor, so the current match is the search's starting point.
 */
#include "help_window.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QTextBrowser>
#include <QToolButton>
#include <QVBoxLayout>

#include "tool_window.h"

namespace {

QToolButton* addNavigation(QWidget* parent, const char* name, const char* text,
                           QKeySequence::StandardKey key) {
    auto* button = new QToolButton(parent);
    button->setObjectName(name);
    button->setText(text);
    // Must follow setText, which replaces the shortcut with the one from the text's & mnemonic.
    button->setShortcut(key);
    button->setToolTip(QString("%1 (%2)").arg(
        QString(text).remove('&'), QKeySequence(key).toString(QKeySequence::NativeText)));
    button->setEnabled(false);
    return button;
}

}  // namespace

HelpWindow::HelpWindow(QWidget* owner, Zoom& zoom)
    : QWidget(owner), page_(new QTextBrowser(this)), find_(new QLineEdit(this)) {
    setObjectName("HelpWindow");
    setWindowTitle("Quillon Help");
    back_ = addNavigation(this, "HelpBack", "&Back", QKeySequence::Back);
    forward_ = addNavigation(this, "HelpForward", "&Forward", QKeySequence::Forward);
    find_->setObjectName("HelpFind");
    find_->setPlaceholderText("Find on this page");
    find_->setAccessibleName("Find on this page");
    find_->setClearButtonEnabled(true);
    page_->setObjectName("HelpPage");
    page_->setAccessibleName("Help page");

    auto* bar = new QHBoxLayout;
    bar->addWidget(back_);
    bar->addWidget(forward_);
    bar->addWidget(find_, 1);
    auto* column = new QVBoxLayout(this);
    column->addLayout(bar);
    column->addWidget(page_, 1);

    connect(back_, &QToolButton::clicked, page_, &QTextBrowser::backward);
    connect(forward_, &QToolButton::clicked, page_, &QTextBrowser::forward);
    connect(page_, &QTextBrowser::backwardAvailable, back_, &QToolButton::setEnabled);
    connect(page_, &QTextBrowser::forwardAvailable, forward_, &QToolButton::setEnabled);
    connect(find_, &QLineEdit::textEdited, this, [this] { find(false); });
    connect(find_, &QLineEdit::returnPressed, this, [this] { find(true); });
    page_->setSource(QUrl("qrc:/help.html"));
    resize(640, 560);
    makeToolWindow(this, zoom);
}

// Leads to help.html, since the constructor loads it first and the browser takes its first page as
// home.
void HelpWindow::home() { page_->home(); }

void HelpWindow::showConcept(const QString& anchor) {
    page_->setSource(QUrl("qrc:/compiler.html#" + anchor));
}

void HelpWindow::find(bool next) {
    QString word = find_->text();
    QTextCursor from = page_->textCursor();
    // While typing, the search restarts at the current match's start, so a match that still fits
    // is kept: with "re" found at 10, adding "d" tries 10 first. On Enter the selection stays and
    // the search goes on after it.
    if (!next) from.setPosition(from.selectionStart());
    page_->setTextCursor(from);
    bool found = word.isEmpty() || page_->find(word);
    if (!found) {  // round the end to the top once
        page_->moveCursor(QTextCursor::Start);
        found = page_->find(word);
    }
    // A word that is not on the page turns the field red rather than failing silently.
    QPalette colours = palette();
    // The palette is a fresh copy of the window's, so the next match or an emptied field removes
    // the red.
    if (!found) colours.setColor(QPalette::Base, QColor(255, 200, 200));
    find_->setPalette(colours);
}
