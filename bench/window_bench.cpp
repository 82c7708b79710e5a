// The same runs with the window bound on the offscreen platform: the panes' views, the
// editor's selection and the status line follow the core, and each run ends as a press
// does, with the window catching up and painting. Then single clicks on each step button, at
// the window's own size and at twice it, as projected in a lecture, one with its explanation
// line checked, and a program run in the Run window.

#include <benchmark/benchmark.h>

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <string_view>

#include "bench_programs.h"
#include "explanation_line.h"
#include "headless_boxes.h"
#include "main_window.h"
#include "press.h"
#include "run_controls.h"
#include "run_recording.h"
#include "sliced_work.h"
#include "source_editor.h"
#include "source_file.h"
#include "tree_window.h"

namespace {

// A window showing the program, its boxes answered without showing.
struct BoundWindow {
    explicit BoundWindow(int size) {
        window.sourceEditor()->setLatin1Text(benchProgramText(size));
        window.workspace().currentFileName = scratch.path();
        window.show();
        if (!QTest::qWaitForWindowExposed(&window)) std::abort();
    }
    Workspace& ws() { return window.workspace(); }
    void refresh() {
        window.refresh();
        QCoreApplication::processEvents();
    }
    void click(const char* button) {
        QTest::mouseClick(window.findChild<QPushButton*>(button), Qt::LeftButton);
        QCoreApplication::processEvents();
    }

    HeadlessBoxes boxes;
    MainWindow window{&boxes};
    ScratchSource scratch;
};

void scanToEnd(benchmark::State& state) {
    BoundWindow w(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        do press(w.ws(), Button::Scan);
        while (!runEnded(w.ws(), Button::Scan));
        w.refresh();
    }
}

void parse(benchmark::State& state) {
    BoundWindow w(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        do press(w.ws(), Button::Parse);
        while (!runEnded(w.ws(), Button::Parse));
        w.refresh();
    }
}

void compile(benchmark::State& state) {
    BoundWindow w(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        compileAll(w.ws());
        w.refresh();
    }
}

void quadFileWrite(benchmark::State& state) {
    BoundWindow w(static_cast<int>(state.range(0)));
    compileAll(w.ws());
    for (auto _ : state) {
        press(w.ws(), Button::QuadFile);
        w.refresh();
    }
    if (w.boxes.shown.size() != 1) state.SkipWithError("the quad file was not written");
}

// Clicks on one button over the largest program, run after run: the average press, the
// first press of each run (which empties the panes) and the last (its box) included.
void clickButton(benchmark::State& state, const char* button, double zoom) {
    BoundWindow w(BenchSizes[std::size(BenchSizes) - 1]);
    w.window.zoom().setFactor(zoom);
    QCoreApplication::processEvents();
    for (auto _ : state) w.click(button);
}

// Clicks of Compile over the largest program, each explained in the line below the work area
// (the actions' explanations, their quads in words, are the longest): the press as a student
// sees it, the line's text laid out and cut to its height.
void clickWithExplanation(benchmark::State& state) {
    BoundWindow w(BenchSizes[std::size(BenchSizes) - 1]);
    ExplanationLine* line = w.window.explanationLine();
    for (auto _ : state) {
        w.click("button300");
        if (!line->isVisible() || line->accessibleDescription().startsWith("Press a button"))
            state.SkipWithError("the line does not explain the press");
    }
}

// The same clicks with the Tree window open beside the main window: what the tree adds to a
// press is the difference to the rows without it.
void clickButtonWithTree(benchmark::State& state, const char* button) {
    BoundWindow w(BenchSizes[std::size(BenchSizes) - 1]);
    w.window.treeWindow()->showBeside();
    if (!QTest::qWaitForWindowExposed(w.window.treeWindow())) std::abort();
    for (auto _ : state) w.click(button);
}

// Run to End of the largest program's compilation with the Tree window open, after its first
// Compile click (a new text and that click outside the timing): the tree following every
// press, and the window catching up between the run's slices and at the end (or, with `again`,
// First before the timing, so that Run to End makes the presses in the history again).
void runToEndWithTree(benchmark::State& state, bool again) {
    BoundWindow w(BenchSizes[std::size(BenchSizes) - 1]);
    w.window.treeWindow()->showBeside();
    if (!QTest::qWaitForWindowExposed(w.window.treeWindow())) std::abort();
    auto* first = w.window.findChild<QAction*>("stepFirst");
    auto* toEnd = w.window.findChild<QAction*>("stepToEnd");
    std::string text = benchProgramText(BenchSizes[std::size(BenchSizes) - 1]);
    for (auto _ : state) {
        state.PauseTiming();
        if (again && w.window.recording().history().done() > 0) {
            first->trigger();
        } else {
            w.window.sourceEditor()->setLatin1Text(text);
            w.click("button300");
        }
        QCoreApplication::processEvents();
        state.ResumeTiming();
        toEnd->trigger();
        while (w.window.slicedWork().isRunning()) QCoreApplication::processEvents();
        QCoreApplication::processEvents();
    }
    if (w.window.treeWindow()->tree().nodeCount() < 1000)
        state.SkipWithError("Run to End did not grow the tree");
}

// Clicks on Back (or Forward) through the largest program's whole compilation, as it was
// pressed: each click undoes (or makes again) one press, and the window catches up. At the
// start (or end) of the history, the other way is taken outside the timing.
void clickThroughHistory(benchmark::State& state, bool back) {
    BoundWindow w(BenchSizes[std::size(BenchSizes) - 1]);
    RunRecording& recording = w.window.recording();
    const History& history = recording.history();
    do press(w.ws(), Button::Compile);
    while (!runEnded(w.ws(), Button::Compile));
    if (!back)
        while (recording.back()) {}
    w.refresh();
    RunControls* controls = w.window.runControls();
    QWidget* button =
        controls->widgetForAction(controls->findChild<QAction*>(back ? "stepBack" : "stepForward"));
    for (auto _ : state) {
        if (back ? history.done() == 0 : history.done() == history.records().size()) {
            state.PauseTiming();
            if (back)
                while (recording.forward()) {}
            else
                while (recording.back()) {}
            w.refresh();
            state.ResumeTiming();
        }
        QTest::mouseClick(button, Qt::LeftButton);
        QCoreApplication::processEvents();
    }
}

// The same clicks with the Grammar and Scanner windows open beside the main window, both
// following every press, and the Tree window too with `everyView`.
void clickWithDiagrams(benchmark::State& state, const char* button, bool everyView) {
    BoundWindow w(BenchSizes[std::size(BenchSizes) - 1]);
    for (const char* view : {"menu109", "menu110", "menu111"}) {
        if (!everyView && view == std::string_view("menu111")) continue;
        w.window.findChild<QAction*>(view)->trigger();
        for (QWidget* shown : QApplication::topLevelWidgets())
            if (shown->isVisible() && !QTest::qWaitForWindowExposed(shown)) std::abort();
    }
    for (auto _ : state) w.click(button);
}

// Run in the Run window from the click to the program's end: the run in slices on the event
// loop, the views repainted at most ten times a second. Stop first, so each Run starts anew
// (the first one compiles).
void runCountLoops(benchmark::State& state) {
    SourceFileText program = readSourceFile(countLoopsPath());
    HeadlessBoxes boxes;
    MainWindow window{&boxes};
    window.sourceEditor()->setLatin1Text(program.text);
    window.show();
    window.findChild<QAction*>("menu108")->trigger();
    auto* run = window.findChild<QWidget*>("RunWindow");
    if (!QTest::qWaitForWindowExposed(run)) std::abort();
    auto* runState = run->findChild<QLabel*>("runState");
    for (auto _ : state) {
        QTest::mouseClick(run->findChild<QPushButton*>("runStop"), Qt::LeftButton);
        QTest::mouseClick(run->findChild<QPushButton*>("runRun"), Qt::LeftButton);
        while (!runState->text().startsWith("The program has ended"))
            QCoreApplication::processEvents();
    }
    if (run->findChild<QPlainTextEdit*>("runConsole")->toPlainText() != "-18968\n")
        state.SkipWithError("the run did not print its count");
}

}  // namespace

BENCHMARK(scanToEnd)->Name("window/Scan to end")->Apply(forEachSize);
BENCHMARK(parse)->Name("window/Parse")->Apply(forEachSize);
BENCHMARK(compile)->Name("window/compileAll")->Apply(forEachSize);
BENCHMARK(quadFileWrite)->Name("window/quad file write")->Apply(forEachSize);
BENCHMARK_CAPTURE(clickButton, scan, "button100", 1.0)
    ->Name("window/press Scan")
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(clickButton, parse, "button200", 1.0)
    ->Name("window/press Parse")
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(clickButton, compile, "button300", 1.0)
    ->Name("window/press Compile")
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(clickButton, quadFile, "button400", 1.0)
    ->Name("window/press QuadFile")
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(clickButton, scan2, "button100", 2.0)
    ->Name("window/press Scan at zoom 200")
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(clickButton, parse2, "button200", 2.0)
    ->Name("window/press Parse at zoom 200")
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(clickButton, compile2, "button300", 2.0)
    ->Name("window/press Compile at zoom 200")
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(clickButton, quadFile2, "button400", 2.0)
    ->Name("window/press QuadFile at zoom 200")
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(clickWithExplanation)
    ->Name("window/press Compile + explanation line")
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(clickButtonWithTree, parse, "button200")
    ->Name("window/press Parse + tree")
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(clickButtonWithTree, compile, "button300")
    ->Name("window/press Compile + tree")
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(runToEndWithTree, presses, false)
    ->Name("window/Run to End + tree")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(runToEndWithTree, again, true)
    ->Name("window/Run to End again + tree")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(clickThroughHistory, back, true)
    ->Name("window/Back")
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(clickThroughHistory, forward, false)
    ->Name("window/Forward")
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(clickWithDiagrams, scan, "button100", false)
    ->Name("window/press Scan + diagrams")
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(clickWithDiagrams, parse, "button200", false)
    ->Name("window/press Parse + diagrams")
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(clickWithDiagrams, compile, "button300", false)
    ->Name("window/press Compile + diagrams")
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(clickWithDiagrams, scanEvery, "button100", true)
    ->Name("window/press Scan + every view")
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(clickWithDiagrams, parseEvery, "button200", true)
    ->Name("window/press Parse + every view")
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(clickWithDiagrams, compileEvery, "button300", true)
    ->Name("window/press Compile + every view")
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(runCountLoops)->Name("window/Run 5M quads")->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
