// What exporting a run costs in the core: recording a whole Compile run press by press (the
// recorder after every press, as quillonc trace --html and the window do), without and with
// its parse tree, and writing the recorded run as a web page.

#include <benchmark/benchmark.h>

#include <sstream>
#include <utility>

#include "bench_programs.h"
#include "parse_tree.h"
#include "press.h"
#include "run_page.h"
#include "run_recorder.h"
#include "session.h"

namespace {

// With the tree, as quillonc trace --html and the window record a run.
RunRecord recordCompile(Session& s, bool withTree = true) {
    ParseTree tree;
    RunRecorder recorder(s.ws, "bench", false, withTree ? &tree : nullptr);
    do {
        Outcome outcome = press(s.ws, Button::Compile);
        TreeLinesChange treeLines;
        if (withTree) treeLines = tree.linesMade(tree.follow(s.ws, Button::Compile, outcome));
        recorder.afterPress(s.ws, "Compile", {}, std::move(treeLines));
    } while (!runEnded(s.ws, Button::Compile));
    return recorder.run();
}

void recordRun(benchmark::State& state) {
    Session s(benchProgramText(static_cast<int>(state.range(0))));
    for (auto _ : state) benchmark::DoNotOptimize(recordCompile(s, false));
}

void recordRunWithTree(benchmark::State& state) {
    Session s(benchProgramText(static_cast<int>(state.range(0))));
    for (auto _ : state) benchmark::DoNotOptimize(recordCompile(s));
}

void writePage(benchmark::State& state) {
    Session s(benchProgramText(static_cast<int>(state.range(0))));
    RunRecord run = recordCompile(s);
    for (auto _ : state) {
        std::ostringstream page;
        writeRunPage(page, run);
        benchmark::DoNotOptimize(page.str());
    }
}

}  // namespace

BENCHMARK(recordRun)
    ->Name("export/record Compile run")
    ->Apply(forEachSize)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(recordRunWithTree)
    ->Name("export/record Compile run + tree")
    ->Apply(forEachSize)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(writePage)
    ->Name("export/write web page")
    ->Apply(forEachSize)
    ->Unit(benchmark::kMillisecond);
