#pragma once
// The zoom of the whole program: one factor from 100% to 300% that every control and every
// window follows, so that a projected window shows the same layout larger.
//
// How a window follows it:
// - a control laid out by hand is handed over once with place(control, its rectangle at 100%);
//   its geometry, frame line widths and scroll bars are then kept at that times the factor;
// - a tool window (or any window with a layout) calls follow(window) once, at its size at 100%:
//   its font is kept at font() and its size in proportion, but never larger than its screen,
//   on which it is kept whenever it shows; a minimised window takes its new size when it is
//   restored, and stays minimised until then (makeToolWindow in tool_window.h does that, and
//   closes the window on Escape); MainWindow::zoom() gives the one Zoom;
// - anything else connects to changed() and reads factor(), scaled() and font().
// A modal box takes its owner's font when it opens; the main window's font is font().

#include <QFont>
#include <QObject>
#include <QPointer>
#include <QRect>
#include <QSize>
#include <vector>

class QProxyStyle;
class QWidget;

class Zoom : public QObject {
    Q_OBJECT
public:
    static constexpr double Smallest = 1.0;
    static constexpr double Largest = 3.0;

    explicit Zoom(QObject* parent = nullptr);  // at 100%, with the application's font

    double factor() const { return factor_; }
    void setFactor(double factor);  // kept within Smallest..Largest, to a whole percent
    void zoomIn();                  // the next step of the menu's ladder
    void zoomOut();

    int scaled(int length) const;
    QRect scaled(const QRect& atActualSize) const;
    QSize scaled(const QSize& atActualSize) const;
    QFont font() const;  // the application's font at this zoom

    void place(QWidget* control, const QRect& atActualSize);
    void keepFrames(QWidget* control);  // its frame lines and those inside it, set at 100%
    void follow(QWidget* window);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

signals:
    void changed(double factor);

private:
    struct Placed {
        QPointer<QWidget> control;
        QRect atActualSize;
    };
    struct Frame {
        QPointer<QWidget> frame;
        int lineWidth;  // at 100%
    };
    struct Followed {
        QPointer<QWidget> window;
        QSize atActualSize;
        bool waiting = false;  // minimised when the zoom changed
    };
    void apply();
    void resizeOnScreen(QWidget* window, QSize atActualSize) const;
    void thickenScrollBars(QWidget* control);

    double factor_ = 1.0;
    QFont actualFont_;
    std::vector<Placed> placed_;
    std::vector<Frame> frames_;
    std::vector<Followed> followed_;
    QProxyStyle* scrollBarStyle_;  // the application's style with scroll bars at this zoom
};
