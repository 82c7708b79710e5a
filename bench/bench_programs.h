#pragma once
// The benchmark programs: examples/large_N.qls for N of 1000, 2000 and 4999 characters (the
// largest a source file holds), each a whole program that compiles.

#include <benchmark/benchmark.h>

#include <string>

inline constexpr int BenchSizes[] = {1000, 2000, 4999};

std::string benchProgramPath(int size);
std::string benchProgramText(int size);  // as File > Open reads it

// examples/count_loops.qls: nested loops that execute 5,003,003 quads and need no input.
std::string countLoopsPath();

// Registers the benchmark once per program size, the size as its argument.
void forEachSize(benchmark::internal::Benchmark* bench);

// A source file name in a directory of its own, for the quad file that QuadFile writes
// beside it; the directory goes with the object.
class ScratchSource {
public:
    ScratchSource();
    ~ScratchSource();
    ScratchSource(const ScratchSource&) = delete;
    ScratchSource& operator=(const ScratchSource&) = delete;
    const std::string& path() const { return path_; }

private:
    std::string dir_;
    std::string path_;
};
