/*
 * Decides by the rule in force whether a press asks, from its record and from what it changed.
 */
#include "question_points.h"

bool asks(const AskRule& rule, const Breakpoints& points, const PressAhead& press,
          const std::function<int(int)>& lineOf) {
    const std::string& kind = press.record.explanation.kind;
    switch (rule.when) {
    case AskWhen::Every: return true;
    case AskWhen::Expansions: return kind.starts_with("expand ");
    case AskWhen::QuadActions:
        return kind.starts_with("run ") && press.record.outcome == Outcome::Continued &&
               press.span.quadsAfter > press.span.quadsBefore;
    case AskWhen::Breakpoints: return !breakpointReached(points, press.span, lineOf).empty();
    case AskWhen::OneInN: break;
    }
    // With N at 3, presses 3, 6 and 9 ask. N must not be zero.
    return press.number % rule.every == 0;
}
