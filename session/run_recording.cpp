/*
 * Records each press of a workspace as its observer and builds the exported run from those
 * records. A press opens a record in the history at its start; at its end the record gets its
 * boxes, tree changes and explanation, and the oldest records are dropped while the history is
 * over budget. Exported steps come from stepOf, either at once for a replay, when a record is
 * dropped, or when run() is called. Since stepOf compares fields with those last shown, steps must
 * be made in press order.
 */
#include "run_recording.h"

#include <utility>

#include "press_explanation.h"

RunRecording::RunRecording(Workspace& ws, NotedBoxes& boxes, RecordingOptions options,
                           std::string runName)
    : ws_(ws), boxes_(boxes), options_(options), history_(ws) {
    history_.setBudget(options.budget);
    restart(std::move(runName));
    // Set last, so that no press is observed before the history and the run's start are ready. The
    // destructor clears it, so the workspace has to outlive the recording.
    ws_.pressObserver = this;
}

RunRecording::~RunRecording() { ws_.pressObserver = nullptr; }

void RunRecording::restart(std::string runName) {
    history_.clear();
    if (!options_.keepsRun) return;
    run_ = {};
    run_.name = std::move(runName);
    run_.numberedAsSteps = options_.numberedAsSteps;
    run_.start = dumpStateOf(ws_);
    run_.hasTree = options_.followsTree;
    // The run starts from the tree as it stands, so newText has to come before restart for a new
    // text to start with an empty tree.
    if (options_.followsTree) run_.startTree = treeLines(tree_);
    runBytes_ = stateBytes(run_.start);
    for (const TreeLine& line : run_.startTree) runBytes_ += sizeof(TreeLine) + line.text.size();
    lastFields_ = fieldsOf(ws_);
    shown_ = {lastFields_.selected, lineSectionsOf(lastFields_)};
}

void RunRecording::newText() {
    tree_ = ParseTree();
    ++treeChanges_;
}

void RunRecording::pressStarting(Button button) {
    boxes_.takeNoted();  // boxes that no press showed (the File commands')
    if (options_.keepsPresses) pressing_ = &history_.begin(button);
}

void RunRecording::pressEnded(Button button, Outcome outcome) {
    std::vector<ShownBox> boxes = boxes_.takeNoted();
    TreeUndo undo;
    if (options_.followsTree) {
        // The tree follows the press even when no presses are kept; the undo is then discarded.
        undo = tree_.follow(ws_, button, outcome);
        ++treeChanges_;
    }
    if (!pressing_) return;
    // Clears pressing_ as it takes the record, so pressing() is false from here on.
    PressRecord& record = *std::exchange(pressing_, nullptr);
    record.boxes = std::move(boxes);
    if (options_.followsTree) {
        if (options_.keepsRun) {
            // Reads the undo, so it must come before the undo is moved into the record.
            record.treeLines = tree_.linesMade(undo);
            record.treeMark = tree_.lastNodeLine();
        }
        record.tree = std::move(undo);
    }
    history_.end(outcome,
                 [this](PressRecord& made) { made.explanation = explainPress(made, ws_); });
    if (options_.keepsRun) {
        lastFields_ = fieldsOf(ws_);
        // A step stopped at the step limit ends the run's text without a dump of its own.
        if (options_.numberedAsSteps && outcome != Outcome::Stopped)
            keepStep(stepOf(record, lastFields_, shown_));
    }
    while (history_.overBudget()) dropOldest();
}

// Its press stays in effect in the exported run, which takes it over.
void RunRecording::dropOldest() {
    const std::deque<PressRecord>& records = history_.records();
    // The fields after the oldest press are the next record's `before`, so a second record is
    // needed here. A replay already kept this step when the press ended.
    if (options_.keepsRun && !options_.numberedAsSteps && !run_.full)
        keepStep(stepOf(records[0], records[1].before, shown_));
    history_.dropOldest();
}

void RunRecording::keepStep(RecordedPress step) {
    if (run_.full) return;
    std::size_t bytes = changesBytes(step);
    // The first step that does not fit closes the run for good; a smaller later one is refused
    // too, since its positions would count on the missing step.
    if (runBytes_ + bytes > RecordBudget) {
        run_.full = true;
        return;
    }
    runBytes_ += bytes;
    run_.presses.push_back(std::move(step));
}

bool RunRecording::back() {
    PressRecord* undone = history_.back();
    if (undone && options_.followsTree) {
        // Moves the undo out of the record, which stays in the history for forward; forward makes
        // a new undo by following the press again.
        tree_.undo(std::move(undone->tree));
        ++treeChanges_;
    }
    if (options_.keepsRun && options_.numberedAsSteps) {
        // The lines it brings back are the ones the reader took out with the press it undid.
        RecordedPress step;
        step.button = BackButton;
        step.boxes = boxes_.takeNoted();
        step.treeMark = tree_.lastNodeLine();
        // A Back with nothing to undo is still kept as a step, but takes nothing back.
        step.takesBack = undone != nullptr;
        step.explanation = explainBack(undone);
        lastFields_ = fieldsOf(ws_);
        shown_ = {lastFields_.selected, lineSectionsOf(lastFields_)};
        keepStep(std::move(step));
    }
    return undone != nullptr;
}

bool RunRecording::forward() {
    PressRecord* again = history_.forward();
    if (again && options_.followsTree) {
        again->tree = tree_.follow(ws_, again->button, again->outcome);
        ++treeChanges_;
    }
    return again != nullptr;
}

Explanation RunRecording::explanationInEffect() const {
    if (history_.done() == 0) return {};
    return history_.records()[history_.done() - 1].explanation;
}

// The record's lines as the exported run shows them, and the fields it left where the run
// last showed them otherwise.
RecordedPress RunRecording::stepOf(const PressRecord& record, const WorkspaceFields& after,
                                   ShownFields& shown) {
    RecordedPress step;
    step.button = std::string(buttonName(record.button).caption);
    step.boxes = record.boxes;
    for (const PaneSplice& splice : record.splices)
        step.splices.push_back(
            {splice.pane, splice.at, splice.removedCount,
             std::vector<std::string>(splice.inserted().begin(), splice.inserted().end())});
    std::vector<DumpSection> lineSections = lineSectionsOf(after);
    const int panes = static_cast<int>(shown.selected.size());
    // The one-line sections come after the panes: with 9 panes, section 2 of them is section 11 of
    // the dump, and its single line is replaced whole.
    for (std::size_t i = 0; i < lineSections.size(); ++i)
        if (lineSections[i].lines != shown.lineSections[i].lines)
            step.splices.push_back({panes + static_cast<int>(i), 0, 1, lineSections[i].lines});
    for (std::size_t i = 0; i < shown.selected.size(); ++i)
        if (after.selected[i] != shown.selected[i])
            step.selections.push_back({static_cast<int>(i), after.selected[i]});
    step.treeLines = record.treeLines;
    step.treeMark = record.treeMark;
    step.explanation = record.explanation;
    // Moves the comparison on to this step, so that the next call finds only what its own press
    // changed.
    shown = {after.selected, std::move(lineSections)};
    return step;
}

RecordedRun RunRecording::run() const {
    RecordedRun run = run_;
    if (options_.numberedAsSteps || run.full) return run;
    // A copy, so that making the remaining steps leaves the recording as it was and run() can be
    // called again.
    ShownFields shown = shown_;
    std::size_t bytes = runBytes_;
    const std::deque<PressRecord>& records = history_.records();
    for (std::size_t i = 0; i < history_.done(); ++i) {
        // With 5 records and 3 in effect, record 2 takes its fields after from record 3's
        // `before`, though that press is undone. Only the last record of all needs lastFields_.
        RecordedPress step =
            stepOf(records[i], i + 1 < records.size() ? records[i + 1].before : lastFields_, shown);
        bytes += changesBytes(step);
        if (bytes > RecordBudget) {
            run.full = true;
            break;
        }
        run.presses.push_back(std::move(step));
    }
    return run;
}
