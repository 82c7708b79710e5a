// quillonc grade on a class of 200 generated submissions and 10 tests, within the process:
// programs that read a count and as many numbers and print each doubled with the sum so far.
// A fifth of them get it right, most print other numbers, a tenth do not compile.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "bench_programs.h"
#include "commands.h"

namespace fs = std::filesystem;

namespace {

constexpr int Submissions = 200;
constexpr int Tests = 10;

std::string program(int student) {
    int factor = 1 + student % 5;  // 2 is right
    return "program p" + std::to_string(student) +
           ";\nvar n, i, x, y, sum : integer;\nbegin\nreadln ( n );\ni := 0;\nsum := 0;\n"
           "while i < n do\nreadln ( x );\ny := x * " +
           std::to_string(factor) + ";\n" + (student % 10 == 9 ? "sun" : "sum") +
           " := sum + y;\nwriteln ( y );\nwriteln ( sum );\ni := i + 1;\nenddo;\nend.\n";
}

struct Class {
    Class() {
        fs::path dir = fs::path(scratch.path()).parent_path();
        fs::create_directories(dir / "tests");
        for (int t = 0; t < Tests; ++t) {
            int count = 5 + 3 * t;
            std::ofstream in(dir / "tests" / ("t" + std::to_string(t) + ".in"));
            std::ofstream ans(dir / "tests" / ("t" + std::to_string(t) + ".ans"));
            in << count << '\n';
            for (int j = 0, sum = 0; j < count; ++j) {
                int x = (7 * t + 3 * j) % 50;
                sum += 2 * x;
                in << x << '\n';
                ans << 2 * x << '\n' << sum << '\n';
            }
        }
        args.push_back((dir / "tests").string());
        for (int s = 0; s < Submissions; ++s) {
            std::string path = (dir / ("s" + std::to_string(s) + ".qls")).string();
            std::ofstream(path) << program(s);
            args.push_back(path);
        }
    }
    ScratchSource scratch;
    Arguments args;
};

void gradeClass(benchmark::State& state, const char* jobs) {
    static const Class grading;
    Arguments args = grading.args;
    if (jobs) args.insert(args.end(), {"--jobs", jobs});
    for (auto _ : state) {
        std::ostringstream out, err;
        if (gradeCommand(args, out, err) != 0) state.SkipWithError(err.str().c_str());
    }
}

}  // namespace

BENCHMARK_CAPTURE(gradeClass, all, nullptr)
    ->Name("grade/200 submissions x 10 tests")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(gradeClass, two, "2")
    ->Name("grade/200 x 10 tests on 2 jobs")
    ->Unit(benchmark::kMillisecond);
