#pragma once
// Work of many steps that would hold the window too long in one go (Run to End of a large
// program with every view open, QuadFile's compilation, the Run window's): made a slice at a
// time on the event loop, so that the window answers between slices and the work can be
// stopped. One piece of work at a time; a new one stops the one under way first.

#include <QObject>
#include <QTimer>
#include <functional>
#include <optional>

class SlicedWork : public QObject {
    Q_OBJECT
public:
    // advance(steps) makes up to that many steps and says whether the work is done; halt ends
    // it where it stands when it is stopped before; done follows either way, once.
    struct Work {
        std::function<bool(long)> advance;
        std::function<void()> halt;
        std::function<void()> done;
    };

    explicit SlicedWork(QObject* parent);

    void start(Work work);  // the first slice at once: short work ends before this returns
    void stop();            // as Pause does; nothing when no work runs
    bool isRunning() const { return work_.has_value(); }
    // A test's hook: at most this many steps a slice (0: as many as the time allows).
    void setStepsPerSlice(long steps) { stepsPerSlice_ = steps; }
    long slicesMade() const { return slices_; }  // since the work began
    // What catching up between slices costs the work is kept to a fifth of it: slices of at
    // least 20 ms, longer when the views take long to catch up.
    void refreshTook(qint64 milliseconds);

signals:
    void runningChanged(bool running);
    void sliceMade();  // between slices: views may show the work's progress

private:
    void slice();
    void finish();

    QTimer timer_;
    std::optional<Work> work_;
    long stepsPerSlice_ = 0;
    long slices_ = 0;
    bool told_ = false;  // runningChanged(true) was emitted for the work under way
    qint64 sliceMilliseconds_;
};
