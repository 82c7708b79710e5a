// What exporting a run costs in the core: recording a whole Compile run press by press (the
// recorder after every press, as quillonc trace --html and the window do) and writing the
// recorded run as a web page.

#include <benchmark/benchmark.h>

#include <sstream>

#include "bench_programs.h"
#include "press.h"
#include "run_page.h"
#include "run_recorder.h"
#include "session.h"

namespace {

RunRecord recordCompile(Session& s) {
    RunRecorder recorder(s.ws, "bench");
    do {
        press(s.ws, Button::Compile);
        recorder.afterPress(s.ws, "Compile", {});
    } while (!runEnded(s.ws, Button::Compile));
    return recorder.run();
}

void recordRun(benchmark::State& state) {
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
BENCHMARK(writePage)
    ->Name("export/write web page")
    ->Apply(forEachSize)
    ->Unit(benchmark::kMillisecond);
