#pragma once
// The commands of quillonc. Each takes the arguments after its own name and returns the
// process's exit status.

#include <iosfwd>
#include <string>
#include <vector>

using Arguments = std::vector<std::string>;

int traceCommand(const Arguments& args, std::ostream& out, std::ostream& err);
int compileCommand(const Arguments& args, std::ostream& out, std::ostream& err);
int treeCommand(const Arguments& args, std::ostream& out, std::ostream& err);
int runCommand(const Arguments& args, std::istream& in, std::ostream& out, std::ostream& err);

inline constexpr int ExitFailed = 1;     // a failed compilation or run
inline constexpr int ExitUsage = 2;
inline constexpr int ExitStepLimit = 3;  // a run stopped before its end

inline constexpr long MaxPresses = 1'000'000;  // presses of a trace or tree before its step limit
