#pragma once
// A view that mirrors the core catches up once, not on every change: a compilation makes tens
// of thousands of pane changes in one press, and only the final state is ever painted. The
// window brings every view up to date at the end of a press and before a box is shown; the
// queued call covers changes made anywhere else.

#include <functional>

class QObject;

class RefreshLater {
public:
    RefreshLater(QObject* owner, std::function<void()> refresh)
        : owner_(owner), refresh_(std::move(refresh)) {}

    void request();  // cheap: the first request queues one call
    void runNow();   // catches up now if a request is pending

private:
    QObject* owner_;
    std::function<void()> refresh_;
    bool pending_ = false;
};
