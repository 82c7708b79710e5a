/*
 * Finds the example programs under the source directory and gives a benchmark a temporary
 * directory to write in. A text that cannot be read whole, or a directory that cannot be made,
 * ends the process with status 1.
 */
#include "bench_programs.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "source_file.h"

std::string benchProgramPath(int size) {
    return std::string(QUILLON_SOURCE_DIR) + "/examples/large_" + std::to_string(size) + ".qls";
}

std::string benchProgramText(int size) {
    SourceFileText file = readSourceFile(benchProgramPath(size));
    if (!file.ok || file.truncated) {
        std::fprintf(stderr, "cannot read %s\n", benchProgramPath(size).c_str());
        std::exit(1);
    }
    return file.text;
}

std::string countLoopsPath() {
    return std::string(QUILLON_SOURCE_DIR) + "/examples/count_loops.qls";
}

void forEachSize(benchmark::internal::Benchmark* bench) {
    for (int size : BenchSizes) bench->Arg(size);
    bench->Unit(benchmark::kMicrosecond);
}

ScratchSource::ScratchSource() {
    dir_ = (std::filesystem::temp_directory_path() / "quillon-bench-XXXXXX").string();
    // mkdtemp writes the final name over the X's in dir_, so path_ can only be built after it.
    if (!mkdtemp(dir_.data())) {
        std::perror("mkdtemp");
        std::exit(1);
    }
    path_ = dir_ + "/bench.qls";
}

ScratchSource::~ScratchSource() {
    // With an error code remove_all reports failure without a filesystem_error leaving the
    // destructor.
    std::error_code ignored;
    std::filesystem::remove_all(dir_, ignored);
}
