// The history of presses on the largest program, headless: a compilation pressed to its end
// without and with the recording of the run (history, tree and exported run), the bytes it
// holds, Back from the end to
// the start, and the bytes the window's history holds after 100 compilations without an edit.
// Each iteration begins on a freshly opened text, made outside the timing.

#include <benchmark/benchmark.h>

#include <limits>
#include <memory>

#include "bench_programs.h"
#include "press.h"
#include "run_recording.h"
#include "session.h"

namespace {

constexpr int Largest = BenchSizes[std::size(BenchSizes) - 1];

// As the window records: the history with the tree's undo and lines and the exported run.
struct Recorded {
    explicit Recorded(std::size_t budget = std::numeric_limits<std::size_t>::max())
        : session(benchProgramText(Largest)),
          recording(session.ws, session.boxes,
                    {.followsTree = true, .keepsRun = true, .budget = budget}) {}
    void compileToEnd() {
        do press(session.ws, Button::Compile);
        while (!runEnded(session.ws, Button::Compile));
    }
    Session session;
    RunRecording recording;
};

void compilePresses(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto s = std::make_unique<Session>(benchProgramText(Largest));
        state.ResumeTiming();
        do press(s->ws, Button::Compile);
        while (!runEnded(s->ws, Button::Compile));
        state.PauseTiming();
        s.reset();
        state.ResumeTiming();
    }
}

void compilePressesRecorded(benchmark::State& state) {
    std::size_t bytes = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto r = std::make_unique<Recorded>();
        state.ResumeTiming();
        r->compileToEnd();
        state.PauseTiming();
        bytes = r->recording.bytes();
        r.reset();
        state.ResumeTiming();
    }
    state.counters["records"] = static_cast<double>(bytes);  // the bytes the records hold
}

void backToTheStart(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto r = std::make_unique<Recorded>();
        r->compileToEnd();
        state.ResumeTiming();
        while (r->recording.back()) {}
        state.PauseTiming();
        r.reset();
        state.ResumeTiming();
    }
}

// The window's budget keeps the records within it however many compilations come.
void hundredCompilations(benchmark::State& state) {
    std::size_t bytes = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto r = std::make_unique<Recorded>(WindowHistoryBytes);
        state.ResumeTiming();
        for (int i = 0; i < 100; ++i) r->compileToEnd();
        state.PauseTiming();
        bytes = r->recording.bytes();
        r.reset();
        state.ResumeTiming();
    }
    state.counters["window records"] = static_cast<double>(bytes);  // after the 100
}

}  // namespace

BENCHMARK(compilePresses)->Name("history/Compile presses")->Unit(benchmark::kMicrosecond);
BENCHMARK(compilePressesRecorded)
    ->Name("history/Compile presses recorded")
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(backToTheStart)->Name("history/Back to the start")->Unit(benchmark::kMicrosecond);
BENCHMARK(hundredCompilations)
    ->Name("history/100 compilations in the window")
    ->Unit(benchmark::kMillisecond);
