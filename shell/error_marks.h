#pragma once
// The editor's marks of what the last press reported: a red wavy underline under the token a
// run failed at, yellow underlines under the tokens of a successful compilation's warnings, each
// explained by its tooltip. The marks are the window's: they are drawn from the failure record
// and the warnings the core keeps, stay when the panes are emptied, and go at the next press or
// change of the text.

#include <QObject>
#include <QString>
#include <vector>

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
    void clear();

    struct Mark {
        int start;  // editor positions, [start, end)
        int end;
        QString text;  // the tooltip
        bool error;    // red and wavy; otherwise a warning's yellow
    };
    const std::vector<Mark>& marks() const { return marks_; }
    QString toolTipAt(int editorPosition) const;  // empty: no mark there

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void markFailure(const Workspace& ws);
    void markWarnings(const Workspace& ws);
    void add(int coreStart, int coreEnd, const std::string& text, bool error);
    void show();

    SourceEditor* editor_;
    std::vector<Mark> marks_;
};
