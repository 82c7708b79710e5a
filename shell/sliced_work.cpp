#include "sliced_work.h"

#include <QElapsedTimer>
#include <algorithm>
#include <utility>

namespace {

// A slice leaves the event loop this long, so that input and painting keep up.
constexpr qint64 SliceMilliseconds = 20;
constexpr qint64 LongestSlice = 200;

}  // namespace

SlicedWork::SlicedWork(QObject* parent) : QObject(parent), sliceMilliseconds_(SliceMilliseconds) {
    timer_.setInterval(0);
    connect(&timer_, &QTimer::timeout, this, &SlicedWork::slice);
}

void SlicedWork::start(Work work) {
    stop();
    work_ = std::move(work);
    slices_ = 0;
    sliceMilliseconds_ = SliceMilliseconds;
    slice();
    // Work done in its first slice was never seen to run: a single press shows nothing here.
    if (work_) {
        told_ = true;
        emit runningChanged(true);
    }
}

void SlicedWork::stop() {
    if (!work_) return;
    work_->halt();
    finish();
}

void SlicedWork::slice() {
    if (!work_) return;
    ++slices_;
    QElapsedTimer clock;
    clock.start();
    // A step may open a box, whose event loop must not start the next slice meanwhile; and
    // the work may be stopped from there, so the slice holds its own copy of the step.
    timer_.stop();
    std::function<bool(long)> advance = work_->advance;
    for (long steps = 0; stepsPerSlice_ == 0 || steps < stepsPerSlice_; ++steps) {
        bool done = advance(1);
        if (!work_) return;  // stopped while a box was open
        if (done) {
            finish();
            return;
        }
        if (clock.elapsed() >= sliceMilliseconds_) break;
    }
    timer_.start();
    emit sliceMade();
}

void SlicedWork::refreshTook(qint64 milliseconds) {
    sliceMilliseconds_ = std::clamp(4 * milliseconds, SliceMilliseconds, LongestSlice);
}

void SlicedWork::finish() {
    timer_.stop();
    Work ended = std::move(*work_);
    work_.reset();
    if (std::exchange(told_, false)) emit runningChanged(false);
    ended.done();
}
