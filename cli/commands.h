#pragma once
// The commands of quillonc. Each takes the arguments after its own name and returns the
// process's exit status.

#include <iosfwd>
#include <string>
#include <vector>

using Arguments = std::vector<std::string>;

int traceCommand(const Arguments& args, std::ostream& out, std::ostream& err);
int compileCommand(const Arguments& args, std::ostream& out, std::ostream& err);

inline constexpr int ExitUsage = 2;
