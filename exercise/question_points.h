#pragma once
// Which presses ask a question in Predict mode: every one, only the expansions, only the
// actions that emit a quad, only at the question points (the breakpoints a teacher set), or
// one press in N.

#include <functional>
#include <string_view>

#include "breakpoints.h"
#include "press_record.h"

enum class AskWhen { Every, Expansions, QuadActions, Breakpoints, OneInN };

struct AskRule {
    AskWhen when = AskWhen::Every;
    int every = 1;  // OneInN: the presses numbered N, 2N, ... ask
    bool operator==(const AskRule&) const = default;
};

// ORDER ASKWHEN: the names exercise files give the rules
inline constexpr std::string_view AskWhenNames[] = {"every", "expansions", "quads", "breakpoints",
                                                    "one_in"};

// A press about to be made, as the rule sees it: its number in the run of presses (from 1),
// what it will apply, and its record made aside with the workspace as it left it.
struct PressAhead {
    long number;
    const PressRecord& record;
    const Workspace& after;
    StepSpan span;
};

// Whether the press asks. lineOf gives the source line (from 1) of a position.
bool asks(const AskRule& rule, const Breakpoints& points, const PressAhead& press,
          const std::function<int(int)>& lineOf);
