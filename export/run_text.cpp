/*
 * Prints a recorded run by replaying its presses in order, each with its boxes and the state it
 * left, under a heading whose second line is the press's explanation.
 */
#include "run_text.h"

#include <ostream>

#include "press_explanation.h"

void writeRunText(std::ostream& out, const RecordedRun& run) {
    RunStates states(run);
    for (std::size_t n = 1; n <= run.presses.size(); ++n) {
        const RecordedPress& press = run.presses[n - 1];
        // Applied before the dump, which shows the state after the press.
        states.apply(press);
        std::string header = pressHeader(run, n) + '\n' + explanationLine(press.explanation);
        dumpPress(out, header, press.boxes, states.state());
    }
    if (run.full)
        out << "== record full after " << run.presses.size() << '\n';
    else if (run.stepLimit)
        out << "== step limit\n";
    else
        out << "== end after " << run.presses.size()
            << (run.numberedAsSteps ? " steps\n" : " presses\n");
}
