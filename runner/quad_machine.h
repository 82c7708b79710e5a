#pragma once
// Runs a quad program from quad 0 until "end": signed 16-bit cells that wrap around, one
// integer per input line for readln, write and writeln on the output.

#include <iosfwd>
#include <string>

#include "quad_program.h"

inline constexpr long long DefaultMaxSteps = 10'000'000;
inline constexpr std::size_t MaxInputLine = 4096;  // bytes of one readln line, line end aside

struct RunOptions {
    long long maxSteps = DefaultMaxSteps;  // quads executed before the run is stopped
    std::ostream* trace = nullptr;         // each executed quad and its effect, when set
};

enum class RunEnd { Ended, Failed, StepLimit };

struct RunResult {
    RunEnd end;
    int quad;             // the quad that failed or would have run next; -1 when Ended
    std::string message;  // what went wrong; empty when Ended
};

RunResult runQuadProgram(const QuadProgram& program, std::istream& in, std::ostream& out,
                         const RunOptions& options);
