// What exporting a run costs in the core: recording a whole Compile run press by press (the
// recorder after every press, as quillonc trace --html and the window do) and writing the
// recorded run as a web page.

#include <benchmark/benchmark.h>

#include <sstream>

#include "bench_programs.h"
#include "compile_driver.h"
#include "memory_source.h"
#include "recording_boxes.h"
#include "run_page.h"
#include "run_recorder.h"

namespace {

struct Session {
    explicit Session(int size) : source(benchProgramText(size)) { source.select(0, 1); }
    MemorySource source;
    RecordingBoxes boxes;
    Workspace ws{source, boxes};
};

RunRecord recordCompile(Session& s) {
    RunRecorder recorder(s.ws, "bench");
    do {
        compileStep(s.ws);
        recorder.afterPress(s.ws, "Compile", {});
    } while (s.ws.stepMode != StepMode::Idle);
    return recorder.run();
}

void recordRun(benchmark::State& state) {
    Session s(static_cast<int>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(recordCompile(s));
}

void writePage(benchmark::State& state) {
    Session s(static_cast<int>(state.range(0)));
    RunRecord run = recordCompile(s);
    for (auto _ : state) {
        std::ostringstream page;
        writeRunPage(page, run);
        benchmark::DoNotOptimize(page.str());
    }
}

}  // namespace

BENCHMARK(recordRun)->Name("export/record Compile run")->Apply(forEachSize)->Unit(benchmark::kMillisecond);
BENCHMARK(writePage)->Name("export/write web page")->Apply(forEachSize)->Unit(benchmark::kMillisecond);
