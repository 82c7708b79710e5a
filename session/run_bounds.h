#pragma once
// Where a run of presses ends and where the next begins, read off each press's button and
// outcome alone: the step counter counts runs by it, and the history keeps by it what the
// counter needs of the presses it dropped.

#include "button.h"
#include "press.h"

struct PressKind {
    Button button;
    Outcome outcome;
};

bool endsRun(PressKind press);  // the run's box, "_endfile", or any QuadFile press
// A press continues a run when it follows a press of the same button that did not end it.
bool continuesRun(PressKind previous, PressKind press);
