// The four runs of the compiler on the benchmark programs with no window: the workspace as
// quillonc and the tests have it. Each iteration is one whole run, as a student presses it.
// Then the explanation of one press, and quillonc run on a program of five million quads,
// within the process.

#include <benchmark/benchmark.h>

#include <chrono>
#include <sstream>

#include "bench_programs.h"
#include "commands.h"
#include "parse_tree.h"
#include "press.h"
#include "press_explanation.h"
#include "run_recording.h"
#include "session.h"

namespace {

// The first press of every run resets the panes the run before filled, as in the window.
void scanToEnd(benchmark::State& state) {
    Session s(benchProgramText(static_cast<int>(state.range(0))));
    for (auto _ : state) {
        do press(s.ws, Button::Scan);
        while (!runEnded(s.ws, Button::Scan));
    }
}

void parse(benchmark::State& state) {
    Session s(benchProgramText(static_cast<int>(state.range(0))));
    for (auto _ : state) {
        do press(s.ws, Button::Parse);
        while (!runEnded(s.ws, Button::Parse));
    }
}

// The same parse with the tree following every press, as it does in the window.
void parseWithTree(benchmark::State& state) {
    Session s(benchProgramText(static_cast<int>(state.range(0))));
    ParseTree tree;
    for (auto _ : state) {
        do tree.follow(s.ws, Button::Parse, press(s.ws, Button::Parse));
        while (!runEnded(s.ws, Button::Parse));
    }
}

void compile(benchmark::State& state) {
    Session s(benchProgramText(static_cast<int>(state.range(0))));
    for (auto _ : state) compileAll(s.ws);
}

// QuadFile on the compiled program: every press writes the file again.
void quadFileWrite(benchmark::State& state) {
    Session s(benchProgramText(static_cast<int>(state.range(0))));
    ScratchSource scratch;
    s.ws.currentFileName = scratch.path();
    compileAll(s.ws);
    for (auto _ : state) press(s.ws, Button::QuadFile);
    if (s.boxes.shown.size() != 1) state.SkipWithError("the quad file was not written");
}

// One press of Compile on the largest program explained again from its record, as the
// recording explains it when the press ends: the press itself is not timed.
void explainPress(benchmark::State& state) {
    Session s(benchProgramText(BenchSizes[std::size(BenchSizes) - 1]));
    RunRecording recording(s.ws, s.boxes, {.budget = 0});
    std::size_t length = 0;
    for (auto _ : state) {
        press(s.ws, Button::Compile);
        const History& history = recording.history();
        auto start = std::chrono::steady_clock::now();
        Explanation said = explainPress(history.records()[history.done() - 1], s.ws);
        auto end = std::chrono::steady_clock::now();
        length += said.text.size();
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
    }
    benchmark::DoNotOptimize(length);
}

// Compiles in memory, reads the quads back and runs them, as the command does.
void runCountLoops(benchmark::State& state) {
    for (auto _ : state) {
        std::istringstream in;
        std::ostringstream out, err;
        if (runCommand({countLoopsPath()}, in, out, err) != 0)
            state.SkipWithError(err.str().c_str());
    }
}

}  // namespace

BENCHMARK(scanToEnd)->Name("headless/Scan to end")->Apply(forEachSize);
BENCHMARK(parse)->Name("headless/Parse")->Apply(forEachSize);
BENCHMARK(parseWithTree)->Name("headless/Parse with tree")->Apply(forEachSize);
BENCHMARK(compile)->Name("headless/compileAll")->Apply(forEachSize);
BENCHMARK(quadFileWrite)->Name("headless/quad file write")->Apply(forEachSize);
BENCHMARK(explainPress)
    ->Name("headless/explain a press")
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(runCountLoops)->Name("headless/quillonc run 5M quads")->Unit(benchmark::kMillisecond);
