#pragma once
// The front door: one press of a step button, as every front end makes it (the window's
// button bar, quillonc, the fuzzer, the benchmarks and the tests). The press tells how it
// went, so that no caller needs to read a box's text to know.

#include <memory>
#include <optional>

#include "button.h"
#include "workspace.h"

enum class Outcome {
    Started,    // a new run began
    Continued,  // the run under way went on
    Succeeded,  // the run ended well: "_endfile" scanned, the success box shown
    Failed,     // the run ended in an error box (and its reset), or QuadFile could not write
    Written,    // QuadFile wrote the quad file
    Stopped,    // a press of many steps stopped where it stood (a loop, or the user): the run
                // under way goes on from there
};

// Presses the button, telling the workspace's press observer before and after.
Outcome press(Workspace& ws, Button button);

// What attaches to every press of a workspace, whichever front end makes it: the recording of
// its run (Workspace::pressObserver), which stays there while it lives.
class PressObserver {
public:
    virtual ~PressObserver() = default;
    virtual void pressStarting(Button button) = 0;
    virtual void pressEnded(Button button, Outcome outcome) = 0;
};

// The button whose run is under way, if any.
std::optional<Button> runningButton(const Workspace& ws);

// True once a press of this button has ended its run: Scan has accepted "_endfile", Parse and
// Compile are Idle again. QuadFile's press always ends.
bool runEnded(const Workspace& ws, Button button);

// Presses Compile until the compilation under way, or a new one, has ended: one closing box.
// The press observers see it as one press of Compile, so that it can be undone as one. A
// compilation that would never end stops before the step that would repeat an earlier one,
// with a box that says so (Stopped).
Outcome compileAll(Workspace& ws);

// A press made a slice at a time, so that a window can answer between the slices of a long
// one (QuadFile compiling a whole program, compileAll). press() and compileAll() make one
// whole. The observers are told when it begins and when it ends.
class PressRun {
public:
    static std::unique_ptr<PressRun> ofButton(Workspace& ws, Button button);
    static std::unique_ptr<PressRun> compilingAll(Workspace& ws);
    ~PressRun();  // a press not ended yet is stopped
    PressRun(const PressRun&) = delete;
    PressRun& operator=(const PressRun&) = delete;

    // Makes up to `steps` steps of the press; true once it has ended.
    bool advance(long steps);
    void stop();  // ends the press where it stands, Stopped, without a box
    std::optional<Outcome> outcome() const { return outcome_; }

private:
    PressRun(Workspace& ws, Button button, bool wholeCompilation);
    void end(Outcome outcome);

    Workspace& ws_;
    Button button_;           // as the observers see it
    bool compiling_ = false;  // a whole compilation, step by step
    std::unique_ptr<class LoopGuard> guard_;
    std::optional<Outcome> outcome_;
};
