#pragma once
// Records a run as it is pressed: the state at the start, then after each press the changes
// it made. It only reads the workspace; the window and quillonc call it after every press.

#include <cstddef>
#include <string>
#include <vector>

#include "recorded_run.h"

struct Workspace;

// The most a run's record holds, in bytes of its lines and texts; a whole Compile run of the
// largest source makes a page of 1.2 MB. The press that would pass it is not recorded, nor any
// after it, and the record says it is full. A replay's Back keeps no lines, so costs next to
// nothing.
inline constexpr std::size_t RecordBudget = std::size_t{32} << 20;

class RunRecorder {
public:
    // With a tree, each press records what it did to the tree's lines too: the caller has the
    // tree follow the press first and hands over the lines it changed.
    RunRecorder(const Workspace& ws, std::string name, bool numberedAsSteps = false,
                const ParseTree* tree = nullptr);

    // A button of BackButton is a replay's Back: it takes back the latest press in effect.
    void afterPress(const Workspace& ws, const std::string& button, std::vector<ShownBox> boxes,
                    TreeLinesSplice treeLines = {});
    // After Back and Forward of a history: the first `inEffect` presses recorded are the run,
    // the ones after them are kept for Forward; the workspace is as the last in effect left it.
    void keepInEffect(const Workspace& ws, std::size_t inEffect);
    void stoppedAtStepLimit() { run_.stepLimit = true; }

    const RecordedRun& run() const { return run_; }
    const DumpState& last() const { return last_; }  // the state after the latest press
    std::size_t bytes() const { return bytes_; }     // what the record holds, as budgeted

private:
    RecordedRun run_;
    std::vector<RecordedPress> undone_;  // taken back, the latest last
    DumpState last_;
    unsigned textRevision_;  // of the source text that last_ holds
    const ParseTree* tree_;
    std::size_t bytes_ = 0;     // of run_ and undone_
    std::size_t inEffect_ = 0;  // recorded presses a replay's Back can take back
};

// Every press as `quillonc trace --each` prints it, then the end line.
void writeRunText(std::ostream& out, const RecordedRun& run);
