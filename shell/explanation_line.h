#pragma once
// The line below the work area that says why the press in effect did what it did: what the
// press was, drawn as a link to the help page on its concept, then the reason, over a few lines
// of text (a longer one ends in "..." and shows whole in its tooltip). A click, Enter or Space
// asks for the help page; each new explanation is told to assistive technology as well.

#include <QTextLayout>
#include <QWidget>

#include "explanation.h"

class Zoom;

class ExplanationLine : public QWidget {
    Q_OBJECT
public:
    static constexpr int Height = 52;  // at 100%: three lines of text

    ExplanationLine(Zoom& zoom, int width, QWidget* parent);  // the width at 100%

    // The press's explanation and the anchor of its concept on the help page; an empty
    // explanation before the first press.
    void showExplanation(const Explanation& explanation, const QString& anchor);
    const QString& anchor() const { return anchor_; }
    QString shownText() const { return layout_.text(); }  // as it fits in the lines
    bool fits() const;  // every line of the text it shows within its height

signals:
    void helpAsked(const QString& anchor);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void layOut();  // the explanation in the lines that fit at the line's size and font

    Explanation explanation_;
    QString anchor_;
    bool shown_ = false;
    QTextLayout layout_;  // laid out once per text, size or font, drawn at every paint
};
