// quillonc's worst inputs within the process: the comment that goes round the end of the text,
// an endless readln line, a quad file past its bound, and the longest trace written out. Each
// iteration is one whole command, its output thrown away.

#include <benchmark/benchmark.h>

#include <fstream>
#include <ostream>
#include <streambuf>

#include "bench_programs.h"
#include "commands.h"

namespace {

// Takes every byte and keeps none, so that writing costs what formatting costs.
class Discard : public std::streambuf {
    int_type overflow(int_type c) override { return traits_type::not_eof(c); }
    std::streamsize xsputn(const char*, std::streamsize n) override { return n; }
};

struct Scratch {
    Scratch() {
        std::ofstream(loop) << "program p; } { x";
        std::ofstream(loop4999) << "program p; } { " << std::string(4999 - 15, 'x');
        std::ofstream big(hugeQuads);
        big << "Integers:\r\n";
        for (int i = 0; i < (5 << 20) / 4; ++i) big << " 0\r\n";
    }
    ScratchSource dir;
    std::string loop = dir.path() + ".loop.qls";
    std::string loop4999 = dir.path() + ".loop4999.qls";
    std::string hugeQuads = dir.path() + ".huge.qad";
};

const Scratch& scratch() {
    static const Scratch files;
    return files;
}

void command(benchmark::State& state, const Arguments& args, const char* input, int expected) {
    Discard sink;
    std::ostream out(&sink), err(&sink);
    for (auto _ : state) {
        std::ifstream in(input, std::ios::binary);
        int status = args[0] == "trace" ? traceCommand({args.begin() + 1, args.end()}, out, err)
                     : args[0] == "run" ? runCommand({args.begin() + 1, args.end()}, in, out, err)
                                        : compileCommand({args.begin() + 1, args.end()}, out, err);
        if (status != expected) state.SkipWithError("unexpected exit status");
    }
}

void traceLoop(benchmark::State& state) {
    command(state, {"trace", "scan", scratch().loop}, "/dev/null", 3);
}
void traceLoop4999(benchmark::State& state) {
    command(state, {"trace", "compile", scratch().loop4999, "--each"}, "/dev/null", 0);
}
void readlnZeros(benchmark::State& state) {
    command(state, {"run", QUILLON_SOURCE_DIR "/examples/demo.qls"}, "/dev/zero", 1);
}
void hugeQuadFile(benchmark::State& state) {
    command(state, {"run", scratch().hugeQuads}, "/dev/null", 1);
}
void traceLargestEach(benchmark::State& state) {
    command(state, {"trace", "compile", benchProgramPath(4999), "--each"}, "/dev/null", 0);
}

}  // namespace

BENCHMARK(traceLoop)->Name("quillonc/trace comment loop")->Unit(benchmark::kMillisecond);
BENCHMARK(traceLoop4999)->Name("quillonc/trace loop 4999 --each")->Unit(benchmark::kMillisecond);
BENCHMARK(readlnZeros)->Name("quillonc/run readln zero bytes")->Unit(benchmark::kMillisecond);
BENCHMARK(hugeQuadFile)->Name("quillonc/run 5 MB quad file")->Unit(benchmark::kMillisecond);
BENCHMARK(traceLargestEach)->Name("quillonc/trace 4999 ch --each")->Unit(benchmark::kMillisecond);
