#pragma once
// The commands of quillonc. Each takes the arguments after its own name and returns the
// process's exit status.

#include <iosfwd>
#include <string>

#include "arguments.h"

int traceCommand(const Arguments& args, std::ostream& out, std::ostream& err);
int replayCommand(const Arguments& args, std::ostream& out, std::ostream& err);
int compileCommand(const Arguments& args, std::ostream& out, std::ostream& err);
int treeCommand(const Arguments& args, std::ostream& out, std::ostream& err);
int grammarCommand(const Arguments& args, std::ostream& out, std::ostream& err);
int automatonCommand(const Arguments& args, std::ostream& out, std::ostream& err);
int runCommand(const Arguments& args, std::istream& in, std::ostream& out, std::ostream& err);
int gradeCommand(const Arguments& args, std::ostream& out, std::ostream& err);

inline constexpr int ExitFailed = 1;  // a failed compilation or run
inline constexpr int ExitUsage = 2;
inline constexpr int ExitStepLimit = 3;  // a run stopped before its end

// Each command's usage, as "quillonc COMMAND --help" prints it.
extern const char* const TraceUsage;
extern const char* const ReplayUsage;
extern const char* const TreeUsage;
extern const char* const CompileUsage;
extern const char* const RunUsage;
extern const char* const GradeUsage;
extern const char* const GrammarUsage;
extern const char* const AutomatonUsage;

// "quillonc: " and the error on one line; the exit status of a bad argument.
int usageError(std::ostream& err, const std::string& error);
