#pragma once
// The editor's marks of what the last press reported: a red wavy underline under the token a
// run failed at, yellow underlines under the tokens of a successful compilation's warnings and
// of the scanner's warnings on the way, each explained by its tooltip. The marks are the
// window's: they are drawn from the failure record and the warnings the core keeps, stay when
// the panes are emptied, and go at the next press or change of the text. The place of a message
// chosen in the message list is marked alike and stays through presses, until the next edit.

#include <QObject>
#include <QString>
#include <optional>
#include <vector>

#include "diagnostics.h"

#include "press.h"

class SourceEditor;
struct Workspace;

class ErrorMarks : public QObject {
    Q_OBJECT
public:
    explicit ErrorMarks(SourceEditor* editor);

    void afterPress(const Workspace& ws, Outcome outcome);
    // While a box is open: the marks of the run it ends, so that the place shows beside it.
    void whileBoxOpen(const Workspace& ws);
    void clear();  // the press's marks; the chosen place stays
    void markChosen(SourceRange token, const std::string& text, bool error);

    struct Mark {
        int start;  // editor positions, [start, end)
        int end;
        QString text;  // the tooltip
        bool error;    // red and wavy; otherwise a warning's yellow
        bool operator==(const Mark&) const = default;
    };
    const std::vector<Mark>& marks() const { return marks_; }
    QString toolTipAt(int editorPosition) const;  // empty: no mark there

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void markFailure(const Workspace& ws);
    void markWarnings(const Workspace& ws, bool all);  // otherwise the scanner's alone
    std::optional<Mark> made(int coreStart, int coreEnd, const std::string& text, bool error) const;
    void add(int coreStart, int coreEnd, const std::string& text, bool error);
    std::vector<Mark> shown() const;
    void show();

    SourceEditor* editor_;
    std::vector<Mark> marks_;
    std::optional<Mark> chosen_;
};
