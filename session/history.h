#pragma once
// The history of presses of one workspace: it records every press made through the front door
// (press()), so that any number can be undone exactly, and the presses undone made again, until
// a new press drops them. Back and Forward show no box and write no file; a quad file already
// written stays. The history holds what each press changed, not copies of the workspace.
//
// An edit of the source text, New and Open end the history: the front end calls clear(), since
// positions in a changed text no longer mean what the records say.
//
// A history with a budget drops its oldest presses once its records hold more bytes than that;
// Back then ends at the oldest press kept. Without one it keeps every press.

#include <cstddef>
#include <deque>
#include <limits>
#include <vector>

#include "press_record.h"
#include "run_bounds.h"

// The window's budget: some ten compilations of the largest program.
inline constexpr std::size_t WindowHistoryBytes = std::size_t{64} << 20;

// What the history keeps of the presses it dropped: the step counter still counts a run whose
// first presses are gone.
struct DroppedPresses {
    std::size_t count = 0;      // since the history began
    PressKind newest{};         // the last press dropped
    std::size_t newestRun = 0;  // the presses dropped of the newest's run, the newest included
};

// Told of each Back and Forward as it is made, while the workspace is as that move left it:
// a view that reads the workspace after a press follows a press made again there and then.
class HistoryObserver {
public:
    virtual void movedBack() = 0;      // records()[done()] was undone
    virtual void movedForward() = 0;   // records()[done() - 1] was made again
    virtual void droppedOldest() = 0;  // the first record went; done() counts without it

protected:
    ~HistoryObserver() = default;
};

class History : private PressObserver {
public:
    explicit History(Workspace& ws);  // attaches to the workspace's presses
    ~History() override;
    History(const History&) = delete;
    History& operator=(const History&) = delete;

    bool back();     // undoes the latest press in effect; false when there is none
    bool forward();  // makes the press that back undid last again; false when there is none
    void clear();    // forgets every press; the workspace stays as it is
    void setBudget(std::size_t bytes) { budget_ = bytes; }  // from the next press on
    std::size_t budget() const { return budget_; }

    std::size_t done() const { return done_; }  // presses in effect, from the first
    const std::deque<PressRecord>& records() const { return records_; }  // the undone too
    std::size_t recordBytes() const { return bytes_; }                   // what the records hold
    const DroppedPresses& dropped() const { return dropped_; }

    std::vector<HistoryObserver*> observers;

private:
    class PaneTap;

    void pressStarting(Button button) override;
    void pressEnded(Button button, Outcome outcome) override;
    void attachTaps(bool on);
    void dropOldest();

    Workspace& ws_;
    std::vector<PaneTap> taps_;
    std::deque<PressRecord> records_;
    std::size_t done_ = 0;
    WorkspaceFields fieldsAfterLast_;  // kept by Back from the end, for Forward to the end
    SideLists<> sideLists_;            // the workspace's as the last record left them
    PressRecord* recording_ = nullptr;
    std::size_t bytes_ = 0;  // of records_, kept as they come and go
    std::size_t budget_ = std::numeric_limits<std::size_t>::max();
    DroppedPresses dropped_;
};
