// libFuzzer target: arbitrary bytes as a source file, read as File > Open reads it, then put
// through the buttons as a student would: Scan to "_endfile", Parse press by press to its
// closing box, then QuadFile, which compiles in one call, and QuadFile again to write it. Every
// run goes through the loop guard. Parse and the compilation read the same tokens, so they
// must agree on the syntax and on a run that goes round for ever, and the quad file written
// is what the panes hold. The costly checks (the tree, the history, the run loops) are
// quillon_history_fuzz's, on short inputs.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "fuzz_presses.h"

using namespace fuzzing;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    makeScratch();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::filesystem::path quadPath = scratchDir / "FUZZ.qad";
    GuardedSession s(sourceTextOf(data, size), false);
    s.ws.currentFileName = scratchDir / "fuzz.qls";

    // A comment closed by a "}" in front of its "{" starts the text over, and a scan has no end
    // of its own: once the text has been read several times over, Scan has shown enough.
    pressUntil(s, Button::Scan, [&] {
        return s.ws.registers.lastTokenClass == "_endfile" ||
               s.ws.characters.lineCount() > readBound(s.source);
    });
    const std::string parseBox = pressToBox(s, Button::Parse);  // empty: it would go round
    const bool parsed = parseBox == "Parse Successful";
    const std::vector<std::string> parsedTokens = linesOf(s.ws.tokenHistory);

    press(s.ws, Button::Scan);  // empties the panes QuadFile looks at
    require(panesEmpty(s.ws), "Scan left results in the panes");
    std::size_t boxes = s.boxes.shown.size();
    Outcome compiled = press(s.ws, Button::QuadFile);
    require(s.boxes.shown.size() == boxes + 1, "QuadFile's compilation showed no box or two");
    const std::string box = s.boxes.shown.back().text;
    // An action may fail before a compilation comes round to where the parse went round.
    if (parseBox.empty())
        require(compiled == Outcome::Stopped || compiled == Outcome::Failed,
                "the compilation ended where the parse went round");
    if (compiled == Outcome::Stopped) require(parseBox.empty(), "the compilation went round alone");
    if (compiled == Outcome::Succeeded)
        require(parsed && linesOf(s.ws.tokenHistory) == parsedTokens,
                "the compilation accepted what Parse did not, or read other tokens");
    if (parsed)
        require(box != ParseErrorText, "the compilation found a syntax error Parse did not");
    if (compiled == Outcome::Succeeded && !panesEmpty(s.ws)) {
        std::filesystem::remove(quadPath);
        require(press(s.ws, Button::QuadFile) == Outcome::Written, "QuadFile did not write");
        require(fileText(quadPath) == quadFileText(s.ws), "QuadFile wrote other than the panes");
    }
    return 0;
}
