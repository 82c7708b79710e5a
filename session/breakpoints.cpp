/*
 * Keeps the four kinds of breakpoint and decides whether a step has reached one. A setter calls
 * the listeners after a real change and stays silent otherwise. A run takes pendingStep before the
 * press, because the press changes the stack it reads, then puts the result in a StepSpan with the
 * counts and positions from both sides and hands that to breakpointReached. The last two functions
 * supply the productions' left sides and the action symbols to choose from.
 */
#include "breakpoints.h"

#include <algorithm>
#include <utility>

#include "grammar_analysis.h"
#include "grammar_tables.h"
#include "scanner.h"

namespace {

// Adds or takes away one breakpoint; whether the set changed.
template <typename Key>
bool setIn(std::set<Key>& breakpoints, const Key& key, bool on) {
    return on ? breakpoints.insert(key).second : breakpoints.erase(key) > 0;
}

}  // namespace

void Breakpoints::toggleLine(int line) {
    // erase returns 0 when the line was not set, and then it is added; either way the set has
    // changed.
    if (!lines_.erase(line)) lines_.insert(line);
    changed();
}

void Breakpoints::setProduction(int production, bool on) {
    if (setIn(productions_, production, on)) changed();
}

void Breakpoints::setAction(const std::string& symbol, bool on) {
    if (setIn(actions_, symbol, on)) changed();
}

void Breakpoints::setQuads(std::set<int> quads) {
    // Setting the same numbers again must not wake the listeners.
    if (quads == quads_) return;
    quads_ = std::move(quads);
    changed();
}

void Breakpoints::clear() {
    if (lines_.empty() && productions_.empty() && actions_.empty() && quads_.empty()) return;
    lines_.clear();
    productions_.clear();
    actions_.clear();
    quads_.clear();
    changed();
}

void Breakpoints::addListener(std::function<void()> listener) {
    listeners_.push_back(std::move(listener));
}

void Breakpoints::changed() const {
    // A listener must not call addListener from here, since growing the vector would invalidate
    // this loop.
    for (const std::function<void()>& listener : listeners_) listener();
}

PendingStep pendingStep(const Workspace& ws, Button button) {
    PendingStep next;
    StepMode mode = button == Button::Parse ? StepMode::Parsing : StepMode::Compiling;
    // A press in another mode, or with an empty parse stack, continues no run, so nothing is
    // pending.
    bool continues = (button == Button::Parse || button == Button::Compile) &&
                     ws.stepMode == mode && ws.parseStack.lineCount() > 0;
    if (!continues) return next;
    std::string top = topText(ws.parseStack);
    switch (symbolKind(top)) {
    case SymbolKind::Nonterminal: next.production = productionFor(top, tokenClassOf(ws)); break;
    case SymbolKind::Action:
        // An action on top of the stack counts for Compile but not for Parse.
        if (button == Button::Compile) next.action = top;
        break;
    case SymbolKind::LiteralTerminal:
    case SymbolKind::TokenClass: break;
    }
    return next;
}

std::string breakpointReached(const Breakpoints& breakpoints, const StepSpan& step,
                              const std::function<int(int)>& lineOf) {
    if (step.applied.production && breakpoints.productions().contains(step.applied.production))
        return "production " + std::to_string(step.applied.production);
    if (!step.applied.action.empty() && breakpoints.actions().contains(step.applied.action))
        return step.applied.action;
    // The step emitted the quads from quadsBefore up to, but not including, quadsAfter: with 3 and
    // 5 those are quads 3 and 4, and the lowest one with a breakpoint is reported.
    auto quad = breakpoints.quads().lower_bound(step.quadsBefore);
    if (quad != breakpoints.quads().end() && *quad < step.quadsAfter)
        return "quad " + std::to_string(*quad);
    if (breakpoints.lines().empty() || step.readAfter == step.readBefore) return {};
    // Reading that starts again at the top enters every line down to where it stands.
    int from = step.readAfter > step.readBefore ? lineOf(step.readBefore) + 1 : 1;
    auto line = breakpoints.lines().lower_bound(from);
    if (line != breakpoints.lines().end() && *line <= lineOf(step.readAfter))
        return "line " + std::to_string(*line);
    return {};
}

// The first row of the parse table that names the production.
std::string_view productionLeftSide(int production) {
    if (production == 1) return "(empty)";
    const std::vector<int>& rows =
        grammarAnalysis().leftSides[static_cast<std::size_t>(production)];
    return rows.empty() ? std::string_view()
                        : NonterminalNames[static_cast<std::size_t>(rows.front())];
}

std::vector<std::string> actionSymbols() {
    std::vector<std::string> symbols;
    for (std::size_t p = 1; p <= ProductionCount; ++p) {
        std::string_view side = Productions[p];
        for (std::size_t at = 0; at < side.size();) {
            std::size_t end = std::min(side.find(' ', at), side.size());
            std::string symbol(side.substr(at, end - at));
            at = end + 1;
            // The linear search keeps the symbols in order of first appearance, which a sorted set
            // would lose.
            if (symbol.starts_with('{') &&
                std::find(symbols.begin(), symbols.end(), symbol) == symbols.end())
                symbols.push_back(symbol);
        }
    }
    return symbols;
}
