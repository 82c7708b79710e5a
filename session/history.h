#pragma once
// The undo stack of one workspace's presses: every press the recording of a run tells it of
// (begin and end around it), so that any number can be undone exactly, and the presses undone
// made again, until a new press drops them. Back and Forward show no box and write no file; a
// quad file already written stays. The history holds what each press changed, not copies of
// the workspace.
//
// An edit of the source text, New and Open end the history (clear()), since positions in a
// changed text no longer mean what the records say.
//
// A history with a budget lets its owner drop its oldest presses once its records hold more
// bytes than that; Back then ends at the oldest press kept. Without one it keeps every press.

#include <cstddef>
#include <deque>
#include <functional>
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

class History {
public:
    explicit History(Workspace& ws);
    ~History();
    History(const History&) = delete;
    History& operator=(const History&) = delete;

    // Around a press: begin drops the presses undone and starts the press's record, which the
    // caller may add to after the press (its boxes, its tree); end completes it with the
    // press's outcome and lines, lets `complete` add what is made of them (its explanation),
    // and counts its bytes.
    PressRecord& begin(Button button);
    void end(Outcome outcome, const std::function<void(PressRecord&)>& complete);

    // Undoes the latest press in effect, or makes the press that back undid last again: the
    // record of that press, or nothing when there is none.
    PressRecord* back();
    PressRecord* forward();
    void clear();  // forgets every press; the workspace stays as it is
    void setBudget(std::size_t bytes) { budget_ = bytes; }
    std::size_t budget() const { return budget_; }
    // Past the budget with a record to spare: the latest press stays, however large, so that
    // Back can always take it back.
    bool overBudget() const { return bytes_ > budget_ && records_.size() > 1; }
    void dropOldest();

    std::size_t done() const { return done_; }  // presses in effect, from the first
    const std::deque<PressRecord>& records() const { return records_; }  // the undone too
    std::size_t recordBytes() const { return bytes_; }                   // what the records hold
    const DroppedPresses& dropped() const { return dropped_; }

    struct PaneEdit;

private:
    class PaneTap;

    void attachTaps(bool on);

    Workspace& ws_;
    std::vector<PaneTap> taps_;
    std::vector<std::vector<PaneEdit>> edits_;  // each pane's, of the press between begin and end
    std::vector<const std::string*> linesBefore_;  // a pane's, while end works them out
    std::deque<PressRecord> records_;
    std::size_t done_ = 0;
    WorkspaceFields fieldsAfterLast_;  // kept by Back from the end, for Forward to the end
    SideLists<> sideLists_;            // the workspace's as the last record left them
    std::size_t bytes_ = 0;            // of records_, kept as they come and go
    std::size_t budget_ = std::numeric_limits<std::size_t>::max();
    DroppedPresses dropped_;
};

// What one record holds, in bytes: itself, and what it keeps on the heap.
std::size_t bytesOf(const PressRecord& record);
