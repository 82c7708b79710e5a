// libFuzzer target: arbitrary bytes as a source file, read as File > Open reads it, then put
// through the buttons as a student would: Scan to "_endfile", Parse and Compile press by press
// to their closing box, QuadFile to write that result, then QuadFile on empty panes, which
// compiles in one call, and QuadFile again to write it. A run that outlasts every real program
// is a hang and aborts. Parse and Compile read the same tokens, so they must agree on the
// syntax, and both compilations must end alike and write the same quad file. Last, the
// buttons in an order drawn from the input, each press leaving a run under way. Then every
// press undone through the history must give back the start exactly, and made again the end.
// The parse tree follows every press of Parse and Compile; a run that succeeded must leave no
// open end, and its matched leaves must be the tokens the run read. The lines each press says
// it changed, applied one press after another, must give the tree's lines at every run's end.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include <sstream>

#include "dump.h"
#include "history.h"
#include "ll1_step.h"
#include "parse_tree.h"
#include "press.h"
#include "quad_file.h"
#include "session.h"
#include "source_file.h"
#include "workspace.h"

namespace {

// A real program needs about a dozen presses per character at most (the longest chain of
// expansions and actions between two tokens) for a Parse or a Compile; reading gives the
// Characters pane a line or two per character, and a text is read at most a few times over.
constexpr long PressesPerCharacter = 64;
constexpr long LinesPerCharacter = 8;
constexpr int MixedPresses = 64;

long pressBound(const SourcePane& source) {
    return PressesPerCharacter * (source.textLength() + 2);
}
long readBound(const SourcePane& source) { return LinesPerCharacter * (source.textLength() + 2); }

std::filesystem::path scratchDir;

void removeScratch() {
    std::error_code ignored;
    std::filesystem::remove_all(scratchDir, ignored);
}

[[noreturn]] void fail(std::string_view what) {
    std::fprintf(stderr, "quillon_fuzz: %.*s\n", static_cast<int>(what.size()), what.data());
    std::abort();
}

void require(bool holds, std::string_view what) {
    if (!holds) fail(what);
}

void writeBytes(const std::filesystem::path& path, const std::uint8_t* data, std::size_t size) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    require(file != nullptr, "cannot create the source file");
    require(std::fwrite(data, 1, size, file) == size, "cannot write the source file");
    require(std::fclose(file) == 0, "cannot close the source file");
}

std::string fileText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A scan that never accepts stays inside one press; its Characters pane still grows.
class ReadGuard : public PaneListener {
public:
    ReadGuard(const Pane& characters, long bound) : characters_(characters), bound_(bound) {}
    void startPress() { start_ = characters_.lineCount(); }
    void lineInserted(int) override {
        if (characters_.lineCount() - start_ > bound_)
            fail("one press read the text over and over");
    }
    void lineRemoved(int) override {}
    void lineReplaced(int) override {}
    void linesCleared() override { start_ = 0; }
    void selectionMoved(int) override {}

private:
    const Pane& characters_;
    long bound_;
    int start_ = 0;
};

struct GuardedSession : Session {
    explicit GuardedSession(std::string text) : Session(std::move(text)) {
        ws.characters.setListener(&guard);
    }
    ReadGuard guard{ws.characters, readBound(source)};
    ParseTree tree;
    std::vector<TreeLine> treeLinesFollowed;  // changed only by what each press said it changed
    History history{ws};
};

void followTree(GuardedSession& s, Button button, Outcome outcome) {
    TreeLinesChange change = s.tree.linesMade(s.tree.follow(s.ws, button, outcome));
    std::vector<TreeLine>& lines = s.treeLinesFollowed;
    auto at = lines.begin() + change.at;
    at = lines.erase(at, at + change.removed);
    lines.insert(at, change.inserted.begin(), change.inserted.end());
}

void requireTreeLinesFollowed(const GuardedSession& s) {
    require(s.treeLinesFollowed == treeLines(s.tree),
            "the tree's lines that the presses changed are not the tree's lines");
    int line = 0, mark = -1;
    preorder(s.tree, [&](int index) {
        if (index == s.tree.progress().lastNode) mark = line;
        ++line;
    });
    require(s.tree.lastNodeLine() == mark, "the last press's node is not on its line");
}

// After a successful run: every node resolved, and the matched leaves, left to right, the
// tokens of the Token History but the comments passed over and the last, read after ".".
void requireTreeOfTokens(const GuardedSession& s) {
    const ParseTree& tree = s.tree;
    std::vector<std::string> matched;
    std::vector<int> pending{0};
    while (!pending.empty()) {
        const TreeNode& n = tree.node(pending.back());
        pending.pop_back();
        require(n.state != NodeState::Open, "an open end in the tree of a finished run");
        if (n.state == NodeState::Matched)
            matched.push_back(n.text.substr(0, LexemeField::ReadLength));
        for (int c = n.childCount - 1; c >= 0; --c) pending.push_back(n.firstChild + c);
    }
    std::vector<std::string> tokens;
    for (int i = 0; i + 1 < s.ws.tokenHistory.lineCount(); ++i) {
        const std::string& line = *s.ws.tokenHistory.lineAt(i);
        if (!line.starts_with("_comment: ")) tokens.push_back(line.substr(line.find(": ") + 2));
    }
    require(matched == tokens, "the tree's matched leaves are not the tokens read");
}

// The dump and the fields it leaves out.
std::string stateText(const Workspace& ws) {
    std::ostringstream out;
    dumpWorkspace(out, ws);
    dumpHiddenFields(out, ws);
    return out.str();
}

// Presses until done() holds; the Characters and States panes must stay in step throughout.
template <class Done>
void pressUntil(GuardedSession& s, Button button, Done done) {
    const long bound = pressBound(s.source);
    for (long presses = 0; !done(); ++presses) {
        if (presses == bound)
            fail(std::string(buttonName(button).caption) + ": no end after " +
                 std::to_string(bound) + " presses");
        s.guard.startPress();
        followTree(s, button, press(s.ws, button));
        require(s.ws.characters.lineCount() == s.ws.states.lineCount(),
                "Characters and States out of step");
    }
}

// Presses until the run ends with its box; the box's text.
std::string pressToBox(GuardedSession& s, Button button) {
    std::size_t boxes = s.boxes.shown.size();
    const std::string name(buttonName(button).caption);
    pressUntil(s, button, [&] { return s.boxes.shown.size() > boxes; });
    require(s.boxes.shown.size() == boxes + 1, name + ": more than one box");
    require(s.ws.stepMode == StepMode::Idle, name + ": not Idle after its box");
    requireTreeLinesFollowed(s);
    return s.boxes.shown.back().text;
}

// Any button at any moment: no press may show more than one box.
void pressMixed(GuardedSession& s, const std::uint8_t* data, std::size_t size) {
    std::uint32_t seed = 2166136261u;  // FNV-1a of the input
    for (std::size_t i = 0; i < size; ++i) seed = (seed ^ data[i]) * 16777619u;
    for (int i = 0; i < MixedPresses; ++i) {
        seed = seed * 1664525u + 1013904223u;
        std::size_t boxes = s.boxes.shown.size();
        s.guard.startPress();
        press(s.ws, ButtonNames[(seed >> 16) % ButtonNames.size()].button);
        require(s.boxes.shown.size() <= boxes + 1, "one press showed two boxes");
        require(s.ws.characters.lineCount() == s.ws.states.lineCount(),
                "Characters and States out of step");
    }
}

std::vector<std::string> linesOf(const Pane& pane) {
    std::vector<std::string> lines;
    for (int i = 0; i < pane.lineCount(); ++i) lines.push_back(*pane.lineAt(i));
    return lines;
}

bool panesEmpty(const Workspace& ws) {
    return ws.quads.lineCount() == 0 && ws.integerMemory.lineCount() == 0 &&
           ws.stringMemory.lineCount() == 0;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    std::string pattern = (std::filesystem::temp_directory_path() / "quillon-fuzz-XXXXXX").string();
    require(mkdtemp(pattern.data()) != nullptr, "cannot create a scratch directory");
    scratchDir = pattern;
    std::atexit(removeScratch);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::filesystem::path sourcePath = scratchDir / "fuzz.qls";
    const std::filesystem::path quadPath = scratchDir / "FUZZ.qad";
    writeBytes(sourcePath, data, size);
    SourceFileText file = readSourceFile(sourcePath);
    require(file.ok, "cannot read the source file back");
    require(file.text.size() <= 2 * MaxSourceLength, "source text longer than the file allows");

    GuardedSession s(std::move(file.text));
    s.ws.currentFileName = sourcePath;
    const std::string start = stateText(s.ws);

    // A comment closed by a "}" in front of its "{" starts the text over, and a scan has no end
    // of its own: once the text has been read several times over, Scan has shown enough.
    pressUntil(s, Button::Scan, [&] {
        return s.ws.lastTokenClass == "_endfile" ||
               s.ws.characters.lineCount() > readBound(s.source);
    });
    const bool parsed = pressToBox(s, Button::Parse) == "Parse Successful";
    if (parsed) requireTreeOfTokens(s);
    const std::vector<std::string> parsedTokens = linesOf(s.ws.tokenHistory);
    const std::string stepwise = pressToBox(s, Button::Compile);
    if (stepwise == "Compile Successful") requireTreeOfTokens(s);
    if (stepwise == "Compile Successful")
        require(parsed && linesOf(s.ws.tokenHistory) == parsedTokens,
                "Compile accepted what Parse did not, or read other tokens");
    if (parsed) require(stepwise != ParseErrorText, "Compile found a syntax error Parse did not");
    std::string stepwiseFile;
    if (!panesEmpty(s.ws)) {
        std::filesystem::remove(quadPath);
        press(s.ws, Button::QuadFile);
        stepwiseFile = fileText(quadPath);
        require(stepwiseFile == quadFileText(s.ws), "QuadFile wrote other than the panes");
    }

    press(s.ws, Button::Scan);  // leaves the compilation and empties the panes QuadFile looks at
    require(panesEmpty(s.ws), "Scan left results in the panes");
    const std::string oneCall = pressToBox(s, Button::QuadFile);
    require(oneCall == stepwise, "compileAll ended otherwise than pressing Compile");
    if (!panesEmpty(s.ws)) {
        std::filesystem::remove(quadPath);
        press(s.ws, Button::QuadFile);
        require(fileText(quadPath) == stepwiseFile, "compileAll wrote another quad file");
    }
    s.ws.currentFileName = UntitledFileName;  // QuadFile then asks to save instead of writing
    pressMixed(s, data, size);

    const std::string end = stateText(s.ws);
    s.ws.characters.setListener(nullptr);  // the walk makes no presses for the guard to bound
    while (s.history.back()) {}
    require(stateText(s.ws) == start, "Back to the start gave another workspace");
    while (s.history.forward()) {}
    require(stateText(s.ws) == end, "Forward to the end gave another workspace");
    return 0;
}
