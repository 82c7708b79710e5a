#pragma once
// One step of the table-driven LL(1) parse that both Parse and Compile perform. The two
// drivers differ only in the DriverMode they pass: whether action symbols stay on the stack
// (and who runs them), their step mode, their status text and their success box.

#include "workspace.h"

struct DriverMode {
    StepMode stepMode;
    const char* statusText;         // "Parsing..." or "Compiling..."
    const char* successText;        // "Parse Successful" or "Compile Successful"
    bool (*runAction)(Workspace&);  // nullptr: action symbols are dropped, never run
};

enum class StepResult {
    Started,    // a new run began; the stack holds "_endfile" and "PROGRAM"
    Continued,  // the run goes on
    Succeeded,  // "_endfile" matched; the success box has been shown
    Failed,     // a parse error or a failed action; its box has been shown, the panes reset
};

void pushProduction(Workspace& ws, const std::string& text, bool withActions);
StepResult ll1Step(Workspace& ws, const DriverMode& mode);

inline constexpr const char* ParseErrorText = "Parse Error";
