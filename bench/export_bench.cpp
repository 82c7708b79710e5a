// What exporting a run costs in the core: recording a whole Compile run press by press (the
// recorder after every press, as quillonc trace --html and the window do), without and with
// its parse tree, writing the recorded run as a web page, and the record of a replay that
// takes new runs back again and again.

#include <benchmark/benchmark.h>

#include <memory>
#include <sstream>

#include "bench_programs.h"
#include "press.h"
#include "run_page.h"
#include "run_recording.h"
#include "session.h"

namespace {

// As quillonc trace --html and the window record a run: the presses, then the run as the
// exports write it.
RecordedRun recordCompile(Session& s, bool withTree = true) {
    RunRecording recording(s.ws, s.boxes, {.followsTree = withTree, .keepsRun = true}, "bench");
    do press(s.ws, Button::Compile);
    while (!runEnded(s.ws, Button::Compile));
    return recording.run();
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
    RecordedRun run = recordCompile(s);
    for (auto _ : state) {
        std::ostringstream page;
        writeRunPage(page, run);
        benchmark::DoNotOptimize(page.str());
    }
}

// As quillonc replay --html records a whole parse of the largest program and then 1000 pairs of
// Parse (a new run over the finished one) and Back: the time, and the bytes the record holds.
struct Replay {
    Replay()
        : session(benchProgramText(BenchSizes[std::size(BenchSizes) - 1])),
          recording(session.ws, session.boxes,
                    {.followsTree = true, .keepsRun = true, .numberedAsSteps = true}, "bench") {}
    void parse() { press(session.ws, Button::Parse); }
    void back() { recording.back(); }
    Session session;
    RunRecording recording;
};

void recordParseAndBack(benchmark::State& state) {
    constexpr int Pairs = 1000;
    std::size_t bytes = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto r = std::make_unique<Replay>();
        state.ResumeTiming();
        do r->parse();
        while (!runEnded(r->session.ws, Button::Parse));
        for (int pair = 0; pair < Pairs; ++pair) {
            r->parse();
            r->back();
        }
        state.PauseTiming();
        bytes = r->recording.bytes();
        r.reset();
        state.ResumeTiming();
    }
    state.counters["page record"] = static_cast<double>(bytes);  // the bytes the record holds
}

}  // namespace

BENCHMARK(recordParseAndBack)
    ->Name("export/record parse + 1000 new runs and Backs")
    ->Unit(benchmark::kMillisecond);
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
