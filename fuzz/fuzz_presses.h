#pragma once
// What the two source fuzz targets share: the input read as File > Open reads it, a session
// whose runs are bounded (a press that reads the text over and over, a run that outlasts every
// real program without repeating a state, each a hang that aborts), pressing to a run's end
// through the loop guard, and the checks of the parse tree, of mixed presses and of the run
// loops.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "dump.h"
#include "grammar_tables.h"
#include "ll1_step.h"
#include "loop_guard.h"
#include "parse_tree.h"
#include "press.h"
#include "quad_file.h"
#include "run_loop.h"
#include "run_recording.h"
#include "session.h"
#include "source_file.h"
#include "workspace.h"

namespace fuzzing {

// A real program needs about a dozen presses per character at most (the longest chain of
// expansions and actions between two tokens) for a Parse or a Compile; reading gives the
// Characters pane a line or two per character, and a text is read at most a few times over.
constexpr long PressesPerCharacter = 64;
constexpr long LinesPerCharacter = 8;
constexpr int MixedPresses = 8;

inline long pressBound(const SourcePane& source) {
    return PressesPerCharacter * (source.textLength() + 2);
}
inline long readBound(const SourcePane& source) {
    return LinesPerCharacter * (source.textLength() + 2);
}

inline std::filesystem::path scratchDir;

// A folder of the run's own for the source files and quad files, removed at the end; in memory
// where the system has a place for it, as a quad file's whole write waits for the disk.
inline void makeScratch() {
    std::error_code noShm;
    std::filesystem::path base = std::filesystem::is_directory("/dev/shm", noShm)
                                     ? std::filesystem::path("/dev/shm")
                                     : std::filesystem::temp_directory_path();
    std::string pattern = (base / "quillon-fuzz-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) std::abort();
    scratchDir = pattern;
    std::atexit([] {
        std::error_code ignored;
        std::filesystem::remove_all(scratchDir, ignored);
    });
}

[[noreturn]] inline void fail(std::string_view what) {
    std::fprintf(stderr, "fuzz: %.*s\n", static_cast<int>(what.size()), what.data());
    std::abort();
}

inline void require(bool holds, std::string_view what) {
    if (!holds) fail(what);
}

inline void writeBytes(const std::filesystem::path& path, const std::uint8_t* data,
                       std::size_t size) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    require(file != nullptr, "cannot create the source file");
    require(std::fwrite(data, 1, size, file) == size, "cannot write the source file");
    require(std::fclose(file) == 0, "cannot close the source file");
}

inline std::string fileText(const std::filesystem::path& path) {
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
    GuardedSession(std::string text, bool deep) : Session(std::move(text)) {
        ws.characters.setListener(&guard);
        if (deep)
            recording.emplace(ws, boxes, RecordingOptions{.followsTree = true, .keepsRun = true});
    }
    ReadGuard guard{ws.characters, readBound(source)};
    std::optional<RunRecording> recording;  // the deep checks': the tree, the history, the run
};

// The run as recorded, read press by press from its start, gives the workspace and the tree's
// lines as they are, and marks the last press's node.
inline void requireRunRecorded(const GuardedSession& s) {
    if (!s.recording) return;
    RecordedRun run = s.recording->run();
    if (run.full) return;
    RunStates states(run);
    for (const RecordedPress& press : run.presses) states.apply(press);
    require(states.state() == dumpStateOf(s.ws), "the recorded run does not end as the workspace");
    const ParseTree& tree = s.recording->tree();
    require(states.treeLines() == treeLines(tree),
            "the tree's lines that the presses changed are not the tree's lines");
    int line = 0, mark = -1;
    preorder(tree, [&](int index) {
        if (index == tree.progress().lastNode) mark = line;
        ++line;
    });
    require(tree.lastNodeLine() == mark, "the last press's node is not on its line");
}

// After a successful run: every node resolved, and the matched leaves, left to right, the
// tokens of the Token History but the comments passed over and the last, read after ".".
inline void requireTreeOfTokens(const GuardedSession& s) {
    if (!s.recording) return;
    const ParseTree& tree = s.recording->tree();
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
inline std::string stateText(const Workspace& ws) {
    std::ostringstream out;
    dumpWorkspace(out, ws);
    dumpHiddenFields(out, ws);
    return out.str();
}

// Presses until done() holds or the loop guard stops the run (false); the Characters and
// States panes must stay in step throughout.
template <class Done>
bool pressUntil(GuardedSession& s, Button button, Done done) {
    const long bound = pressBound(s.source);
    LoopGuard guard(button != Button::Scan);
    for (long presses = 0; !done(); ++presses) {
        if (presses == bound)
            fail(std::string(buttonName(button).caption) + ": no end after " +
                 std::to_string(bound) + " presses");
        if (guard.check(s.ws)) return false;
        s.guard.startPress();
        press(s.ws, button);
        require(s.ws.characters.lineCount() == s.ws.states.lineCount(),
                "Characters and States out of step");
    }
    return true;
}

// Presses until the run ends with its box; the box's text, or empty when the run would never
// end.
inline std::string pressToBox(GuardedSession& s, Button button) {
    std::size_t boxes = s.boxes.shown.size();
    const std::string name(buttonName(button).caption);
    if (!pressUntil(s, button, [&] { return s.boxes.shown.size() > boxes; })) {
        require(s.boxes.shown.size() == boxes, name + ": a box before the loop was found");
        return {};
    }
    require(s.boxes.shown.size() == boxes + 1, name + ": more than one box");
    require(s.ws.stepMode == StepMode::Idle, name + ": not Idle after its box");
    requireRunRecorded(s);
    return s.boxes.shown.back().text;
}

// Any button at any moment: no press may show more than one box.
inline void pressMixed(GuardedSession& s, std::uint32_t seed) {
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

inline std::vector<std::string> linesOf(const Pane& pane) {
    std::vector<std::string> lines;
    lines.reserve(static_cast<std::size_t>(pane.lineCount()));
    for (int i = 0; i < pane.lineCount(); ++i) lines.push_back(*pane.lineAt(i));
    return lines;
}

inline bool panesEmpty(const Workspace& ws) {
    return ws.quads.lineCount() == 0 && ws.integerMemory.lineCount() == 0 &&
           ws.stringMemory.lineCount() == 0;
}

// The run loops as the strip drives them: Run to End of the button the history goes on with,
// to a breakpoint drawn from the input, after Back over some presses. Each must halt, the
// guard stopping a run that would go round; a run that ended is ended in the workspace too.
inline void runLoops(GuardedSession& s, std::uint32_t seed) {
    RunRecording& recording = *s.recording;
    auto lineOf = [](int) { return 1; };
    for (int round = 0; round < 2; ++round) {
        seed = seed * 1664525u + 1013904223u;
        for (std::uint32_t back = seed % 32; back > 0 && recording.back(); --back) {}
        std::optional<Button> button = runButton(s.ws, recording.history());
        if (!button) return;
        Breakpoints stops;
        if (round == 1)
            stops.setProduction(static_cast<int>((seed >> 8) % ProductionCount) + 1, true);
        std::size_t boxes = s.boxes.shown.size();
        RunLoop run(s.ws, recording, *button, stops, lineOf);
        std::optional<RunHalt> halt = run.advance(LoopGuard::MaxPresses);
        require(halt.has_value(), "a run loop did not halt");
        require(s.boxes.shown.size() <= boxes + 1, "a run loop showed two boxes");
        if (*halt == RunHalt::NeverEnds)
            require(s.boxes.shown.size() == boxes + 1, "a stopped run loop said nothing");
        if (*halt == RunHalt::Ended && *button != Button::Scan && *button != Button::QuadFile)
            require(s.ws.stepMode == StepMode::Idle, "a run loop ended a run left under way");
    }
}

// The input as File > Open reads it, from a file in the scratch folder.
inline std::string sourceTextOf(const std::uint8_t* data, std::size_t size) {
    const std::filesystem::path sourcePath = scratchDir / "fuzz.qls";
    writeBytes(sourcePath, data, size);
    SourceFileText file = readSourceFile(sourcePath);
    require(file.ok, "cannot read the source file back");
    require(file.text.size() <= 2 * MaxSourceLength, "source text longer than the file allows");
    return std::move(file.text);
}

inline std::uint32_t seedOf(const std::uint8_t* data, std::size_t size) {
    std::uint32_t seed = 2166136261u;  // FNV-1a
    for (std::size_t i = 0; i < size; ++i) seed = (seed ^ data[i]) * 16777619u;
    return seed;
}

}  // namespace fuzzing
