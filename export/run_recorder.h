#pragma once
// Records a run as it is pressed: the state at the start, then after each press the changes
// it made. It only reads the workspace; the window and quillonc call it after every press.

#include <string>
#include <vector>

#include "run_record.h"

struct Workspace;

class RunRecorder {
public:
    // With a tree, each press records what it did to the tree's lines too: the caller has the
    // tree follow the press first and hands over the lines it changed.
    RunRecorder(const Workspace& ws, std::string name, bool numberedAsSteps = false,
                const ParseTree* tree = nullptr);

    void afterPress(const Workspace& ws, const std::string& button, std::vector<ShownBox> boxes,
                    TreeLinesChange treeLines = {});
    // After Back and Forward of a history: the first `inEffect` presses recorded are the run,
    // the ones after them are kept for Forward; the workspace is as the last in effect left it.
    void keepInEffect(const Workspace& ws, std::size_t inEffect);
    void stoppedAtStepLimit() { run_.stepLimit = true; }

    const RunRecord& run() const { return run_; }
    const DumpState& last() const { return last_; }  // the state after the latest press

private:
    RunRecord run_;
    std::vector<PressChanges> undone_;  // taken back, the latest last
    DumpState last_;
    unsigned textRevision_;  // of the source text that last_ holds
    const ParseTree* tree_;
};

// Every press as `quillonc trace --each` prints it, then the end line.
void writeRunText(std::ostream& out, const RunRecord& run);
