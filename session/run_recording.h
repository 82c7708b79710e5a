#pragma once
// The one recording of a workspace's run: the only observer of its presses, whichever front
// end makes them. It keeps the history of presses (Back, Forward, and the walk over the
// presses in effect), follows the parse tree of the presses in effect, and gives the exports
// the run as they write it. Each press is recorded once, in its PressRecord: the tree's undo
// and lines, and the exported run's changes, are made from that record.

#include <array>
#include <cstddef>
#include <limits>
#include <string>
#include <vector>

#include "history.h"
#include "parse_tree.h"
#include "recorded_run.h"

struct RecordingOptions {
    bool keepsPresses = true;      // for Back and Forward, and for the exported run
    bool followsTree = false;      // the Tree window's, tree's and the pages' parse tree
    bool keepsRun = false;         // the run since the last restart, for the exports
    bool numberedAsSteps = false;  // replay: a Back is a step of the exported run
    std::size_t budget = std::numeric_limits<std::size_t>::max();  // of the history's records
};

class RunRecording final : private PressObserver {
public:
    // The presses from now on; `boxes` note what each press showed. `runName` is what the
    // exported run is of, for its caption.
    RunRecording(Workspace& ws, NotedBoxes& boxes, RecordingOptions options,
                 std::string runName = {});
    ~RunRecording() override;
    RunRecording(const RunRecording&) = delete;
    RunRecording& operator=(const RunRecording&) = delete;

    bool back();     // undoes the latest press in effect; false when there is none
    bool forward();  // makes the press that back undid last again; false when there is none
    // The history ended (an edit, New, Open): the presses from now on, of a run so named.
    void restart(std::string runName);
    void newText();  // New or Open: the text's runs and their tree ended too
    void stoppedAtStepLimit() { run_.stepLimit = true; }
    void setBudget(std::size_t bytes) { history_.setBudget(bytes); }  // from the next press on

    const History& history() const { return history_; }
    // Why the latest press in effect did what it did; empty before the first.
    Explanation explanationInEffect() const;
    // From the start of a press to its end, when presses are kept: a box shown now is its box.
    bool pressing() const { return pressing_ != nullptr; }
    const ParseTree& tree() const { return tree_; }
    // How many times the tree has changed: a view that missed more than one lays it out afresh.
    unsigned long treeChanges() const { return treeChanges_; }
    // The presses in effect, as the exports write them (within RecordBudget).
    RecordedRun run() const;
    // What the records hold, the tree's undo and the exported run's changes with them.
    std::size_t bytes() const { return history_.recordBytes() + runBytes_; }

private:
    // What the exported run shows of the fields: the panes' selections, the one-line sections.
    struct ShownFields {
        std::array<int, 9> selected{};
        std::vector<DumpSection> lineSections;
    };

    void pressStarting(Button button) override;
    void pressEnded(Button button, Outcome outcome) override;
    void dropOldest();
    void keepStep(RecordedPress step);  // unless the run is full
    static RecordedPress stepOf(const PressRecord& record, const WorkspaceFields& after,
                                ShownFields& shown);

    Workspace& ws_;
    NotedBoxes& boxes_;
    RecordingOptions options_;
    History history_;
    ParseTree tree_;
    unsigned long treeChanges_ = 0;
    // The exported run: its start and the steps made of records no longer in the history
    // (dropped, or a replay's, which keeps every step); `shown_` is where those steps leave the
    // fields, `lastFields_` the fields as the latest press left them.
    RecordedRun run_;
    std::size_t runBytes_ = 0;
    ShownFields shown_;
    WorkspaceFields lastFields_;
    PressRecord* pressing_ = nullptr;  // the record of the press going on
};
