#pragma once
// Where a run that goes on by itself (Run to End, Play, Run to Cursor) stops before its end:
// when reading enters a source line, when a production is applied, when an action runs, or
// when a quad of a given number is emitted. The press that does it is made, then the run stops.
// One Breakpoints holds them all for a window: the gutter and the strip set and show it, the
// run loops read it, and whoever shows it hears of every change.

#include <functional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "button.h"
#include "workspace.h"

class Breakpoints {
public:
    Breakpoints() = default;
    // The listeners belong to the views of this one set; a copy would tell them of another.
    Breakpoints(const Breakpoints&) = delete;
    Breakpoints& operator=(const Breakpoints&) = delete;

    const std::set<int>& lines() const { return lines_; }
    const std::set<int>& productions() const { return productions_; }
    const std::set<std::string>& actions() const { return actions_; }
    const std::set<int>& quads() const { return quads_; }

    void toggleLine(int line);
    void setProduction(int production, bool on);
    void setAction(const std::string& symbol, bool on);
    void setQuads(std::set<int> quads);
    void clear();  // every kind

    // Called after each change that alters the set, in the order added; none when nothing did.
    // A listener stays for the life of the set, so whatever it calls must live as long.
    void addListener(std::function<void()> listener);

private:
    void changed() const;

    std::set<int> lines_;            // source lines, from 1
    std::set<int> productions_;      // 1 to ProductionCount
    std::set<std::string> actions_;  // action symbols as the grammar writes them: "{push}"
    std::set<int> quads_;            // quad numbers, from 0
    std::vector<std::function<void()>> listeners_;
};

// What the next press of the button will apply, read off the workspace before the press.
struct PendingStep {
    int production = 0;  // 0: none
    std::string action;  // empty: none
};
PendingStep pendingStep(const Workspace& ws, Button button);

// One step as a breakpoint sees it, from the workspace before and after it.
struct StepSpan {
    PendingStep applied;
    int quadsBefore = 0;  // Quads lines before the step; 0 when the step began a run
    int quadsAfter = 0;
    int readBefore = 0;  // nextReadPosition before and after the step
    int readAfter = 0;
};

// The breakpoint the step reached, as the student would name it ("line 4", "production 12",
// "{asgn}", "quad 3"); empty when none. lineOf gives the line (from 1) of a source position.
std::string breakpointReached(const Breakpoints& breakpoints, const StepSpan& step,
                              const std::function<int(int)>& lineOf);

// What a student chooses from: the nonterminal a production expands ("(empty)" for the empty
// side, which many share), and every action symbol in the order the productions name them.
std::string_view productionLeftSide(int production);
std::vector<std::string> actionSymbols();
