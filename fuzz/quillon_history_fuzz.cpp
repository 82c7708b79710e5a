// libFuzzer target: short sources through the buttons with the costly checks: Parse and
// Compile press by press to their closing box with the parse tree following each press (a run
// that succeeded leaves no open end, its matched leaves are the tokens read, and the lines each
// press says it changed give the tree's lines), QuadFile on empty panes compiling in one call
// as pressing Compile did, buttons in an order drawn from the input, the run loops (Run to
// End, to a breakpoint, after Back) under the loop guard; then every press undone through the
// history must give back the start exactly, and made again the end.

#include <cstdint>
#include <filesystem>
#include <string>

#include "fuzz_presses.h"

using namespace fuzzing;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    makeScratch();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    GuardedSession s(sourceTextOf(data, size), true);
    s.ws.currentFileName = UntitledFileName;  // QuadFile then asks to save instead of writing
    const std::string start = stateText(s.ws);

    const std::string parseBox = pressToBox(s, Button::Parse);
    const bool parsed = parseBox == "Parse Successful";
    if (parsed) requireTreeOfTokens(s);
    const std::vector<std::string> parsedTokens = linesOf(s.ws.tokenHistory);
    const std::string stepwise = pressToBox(s, Button::Compile);
    if (stepwise.empty()) require(parseBox.empty(), "Compile went round where Parse did not");
    if (stepwise == "Compile Successful") requireTreeOfTokens(s);
    if (stepwise == "Compile Successful")
        require(parsed && linesOf(s.ws.tokenHistory) == parsedTokens,
                "Compile accepted what Parse did not, or read other tokens");
    if (parsed) require(stepwise != ParseErrorText, "Compile found a syntax error Parse did not");
    const std::string stepwiseQuads = panesEmpty(s.ws) ? std::string() : quadFileText(s.ws);

    press(s.ws, Button::Scan);  // leaves the compilation and empties the panes QuadFile looks at
    require(panesEmpty(s.ws), "Scan left results in the panes");
    std::size_t boxes = s.boxes.shown.size();
    Outcome oneCall = press(s.ws, Button::QuadFile);
    require(s.boxes.shown.size() == boxes + 1, "QuadFile's compilation showed no box or two");
    if (stepwise.empty())
        require(oneCall == Outcome::Stopped, "compileAll ended where Compile went round");
    else
        require(s.boxes.shown.back().text == stepwise,
                "compileAll ended otherwise than pressing Compile");
    if (!stepwise.empty() && !panesEmpty(s.ws))
        require(quadFileText(s.ws) == stepwiseQuads, "compileAll made other quads");
    std::uint32_t seed = seedOf(data, size);
    pressMixed(s, seed);
    runLoops(s, seed);

    // A run loop may have stopped with presses still ahead to go Forward to.
    const std::string end = stateText(s.ws);
    const std::size_t done = s.recording->history().done();
    s.ws.characters.setListener(nullptr);  // the walk makes no presses for the guard to bound
    while (s.recording->back()) {}
    require(stateText(s.ws) == start, "Back to the start gave another workspace");
    while (s.recording->history().done() < done) s.recording->forward();
    require(stateText(s.ws) == end, "Forward to the end gave another workspace");
    requireRunRecorded(s);
    return 0;
}
