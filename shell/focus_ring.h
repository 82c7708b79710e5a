#pragma once
// A ring drawn around the control that has the keyboard focus, thick enough to find on a
// projector: the style's own focus mark is a faint line. It lies over the window's client
// area, lets every click through, and follows the focus and the zoom.

#include <QPointer>
#include <QWidget>

class Zoom;

class FocusRing : public QWidget {
    Q_OBJECT
public:
    FocusRing(QWidget* area, Zoom& zoom);

    QWidget* ringed() const { return ringed_; }  // nullptr while the focus is elsewhere

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ring(QWidget* focused);
    void follow();
    int thickness() const;

    Zoom& zoom_;
    QPointer<QWidget> ringed_;
};
