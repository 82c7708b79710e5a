// The history of presses on the largest program, headless: a compilation pressed to its end
// without and with the history recording it, the bytes its records hold, Back from the end to
// the start, and the bytes the window's history holds after 100 compilations without an edit.
// Each iteration begins on a freshly opened text, made outside the timing.

#include <benchmark/benchmark.h>

#include <memory>

#include "bench_programs.h"
#include "history.h"
#include "press.h"
#include "session.h"

namespace {

constexpr int Largest = BenchSizes[std::size(BenchSizes) - 1];

struct Recorded {
    Recorded() : session(benchProgramText(Largest)), history(session.ws) {}
    void compileToEnd() {
        do press(session.ws, Button::Compile);
        while (!runEnded(session.ws, Button::Compile));
    }
    Session session;
    History history;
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
        bytes = r->history.recordBytes();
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
        while (r->history.back()) {}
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
        auto r = std::make_unique<Recorded>();
        r->history.setBudget(WindowHistoryBytes);
        state.ResumeTiming();
        for (int i = 0; i < 100; ++i) r->compileToEnd();
        state.PauseTiming();
        bytes = r->history.recordBytes();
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
