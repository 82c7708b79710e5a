#include "error_marks.h"

#include <QHelpEvent>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QToolTip>
#include <algorithm>

#include "source_editor.h"
#include "workspace.h"

namespace {

const QColor ErrorColor(Qt::red);
const QColor ErrorBackground(0xff, 0xe0, 0xe0);
const QColor WarningColor(0xd8, 0xa8, 0x00);  // a yellow that shows on white
const QColor WarningBackground(0xff, 0xf4, 0xb0);

QString qtText(const std::string& text) {
    return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

ErrorMarks::ErrorMarks(SourceEditor* editor) : QObject(editor), editor_(editor) {
    editor_->editor()->viewport()->installEventFilter(this);
    connect(editor_->editor()->document(), &QTextDocument::contentsChange, this,
            [this](int, int removed, int added) {
                if (removed == 0 && added == 0) return;
                chosen_.reset();
                marks_.clear();
                show();
            });
}

void ErrorMarks::afterPress(const Workspace& ws, Outcome outcome) {
    marks_.clear();
    if (outcome == Outcome::Failed) markFailure(ws);
    markWarnings(ws, outcome == Outcome::Succeeded);
    show();
}

// A run's closing box opens before the run goes Idle: a failure's after its record is made
// (a new run clears it), a success's once "_endfile" has left the stack.
void ErrorMarks::whileBoxOpen(const Workspace& ws) {
    bool running = ws.stepMode == StepMode::Parsing || ws.stepMode == StepMode::Compiling;
    if (!running) return;
    marks_.clear();
    bool failed = !ws.hidden.lastFailure->message.empty();
    if (failed) markFailure(ws);
    markWarnings(ws, !failed && ws.parseStack.lineCount() == 0);
    show();
}

void ErrorMarks::markFailure(const Workspace& ws) {
    if (ws.hidden.lastFailure->message.empty()) return;
    add(ws.hidden.lastFailure->token.start, ws.hidden.lastFailure->token.end,
        ws.hidden.lastFailure->detail, true);
}

// A warning on the very token the failure marks is told by the failure's hint.
void ErrorMarks::markWarnings(const Workspace& ws, bool all) {
    const FailureReport& failure = *ws.hidden.lastFailure;
    for (const Warning& warning : ws.sideLists.warnings) {
        if (!all && !warning.fromScanner) continue;
        if (!failure.message.empty() && warning.token == failure.token) continue;
        add(warning.token.start, warning.token.end, "Warning: " + warning.text + ".", false);
    }
}

void ErrorMarks::clear() {
    if (marks_.empty()) return;
    marks_.clear();
    show();
}

void ErrorMarks::markChosen(SourceRange token, const std::string& text, bool error) {
    chosen_ = made(token.start, token.end, text, error);
    show();
}

QString ErrorMarks::toolTipAt(int editorPosition) const {
    QString text;
    for (const Mark& mark : shown()) {
        // The position is the nearest gap between characters: the mark's end is still on it.
        if (editorPosition < mark.start || editorPosition > mark.end) continue;
        if (!text.isEmpty()) text += '\n';
        text += mark.text;
    }
    return text;
}

// An empty range at the end of the text or of a line (a missing ";") marks the character
// before it, so that it shows.
std::optional<ErrorMarks::Mark> ErrorMarks::made(int coreStart, int coreEnd,
                                                 const std::string& text, bool error) const {
    QTextDocument* document = editor_->editor()->document();
    int length = document->characterCount() - 1;
    int start = std::min(editor_->editorPosition(coreStart), length);
    int end = std::min(editor_->editorPosition(coreEnd), length);
    if (end <= start) {
        if (start == length || document->characterAt(start) == QChar::ParagraphSeparator)
            start = std::max(start - 1, 0);
        end = std::min(start + 1, length);
    }
    if (end <= start) return std::nullopt;
    return Mark{start, end, qtText(text), error};
}

void ErrorMarks::add(int coreStart, int coreEnd, const std::string& text, bool error) {
    if (std::optional<Mark> mark = made(coreStart, coreEnd, text, error)) marks_.push_back(*mark);
}

// The chosen place is often the failure the press marks too: it shows once.
std::vector<ErrorMarks::Mark> ErrorMarks::shown() const {
    std::vector<Mark> all = marks_;
    if (chosen_ && std::ranges::find(all, *chosen_) == all.end()) all.push_back(*chosen_);
    return all;
}

void ErrorMarks::show() {
    QList<QTextEdit::ExtraSelection> selections;
    for (const Mark& mark : shown()) {
        QTextEdit::ExtraSelection selection;
        selection.cursor = QTextCursor(editor_->editor()->document());
        selection.cursor.setPosition(mark.start);
        selection.cursor.setPosition(mark.end, QTextCursor::KeepAnchor);
        selection.format.setUnderlineStyle(mark.error ? QTextCharFormat::WaveUnderline
                                                      : QTextCharFormat::SingleUnderline);
        selection.format.setUnderlineColor(mark.error ? ErrorColor : WarningColor);
        selection.format.setBackground(mark.error ? ErrorBackground : WarningBackground);
        selections.append(selection);
    }
    editor_->setErrorMarks(std::move(selections));
}

bool ErrorMarks::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::ToolTip || marks_.empty())
        return QObject::eventFilter(watched, event);
    auto* help = static_cast<QHelpEvent*>(event);
    QString text = toolTipAt(editor_->editor()->cursorForPosition(help->pos()).position());
    if (text.isEmpty()) {
        QToolTip::hideText();
        event->ignore();
    } else {
        QToolTip::showText(help->globalPos(), text, editor_->editor()->viewport());
    }
    return true;
}
