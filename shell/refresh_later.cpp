/*
 * Folds many requests into one queued refresh, which does nothing if runNow came first.
 */
#include "refresh_later.h"

#include <QTimer>

void RefreshLater::request() {
    if (pending_) return;
    pending_ = true;
    QTimer::singleShot(0, owner_, [this] { runNow(); });
}

void RefreshLater::runNow() {
    if (!pending_) return;
    pending_ = false;
    refresh_();
}
