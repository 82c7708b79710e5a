#pragma once
// What quillonc says about a source on stderr, as compilers do: SOURCE:LINE:COL: TEXT, then the
// source line and a caret under the column; and SOURCE: warning: ... for a text cut on reading.

#include <iosfwd>
#include <memory>
#include <string>

#include "quad_machine.h"
#include "session.h"

// The source's session, or nullptr once "cannot read" is said.
std::unique_ptr<Session> openSource(std::ostream& err, const std::string& sourcePath);
// The source opened and compiled as quillonc compile does, with its cut, its failure and its
// warnings said; nullptr with status ExitUsage (unreadable), ExitFailed (not compiled) or
// ExitStepLimit (it would never end).
std::unique_ptr<Session> compileSource(std::ostream& err, const std::string& sourcePath,
                                       int& status);
// The same for a source already opened: 0, ExitFailed or ExitStepLimit.
int compileOpenedSource(std::ostream& err, const std::string& sourcePath, Session& s);
void reportCompileFailure(std::ostream& err, const std::string& sourcePath, const Session& s);
void reportCutSource(std::ostream& err, const std::string& sourcePath, const Session& s);
void reportWarnings(std::ostream& err, const std::string& sourcePath, const Session& s);
// A run-time error of the source compiled in s, at the token that quad stands for.
// False when that quad has no place in the source.
bool reportRunError(std::ostream& err, const std::string& sourcePath, const Session& s, int quad,
                    const std::string& text);
// A run of the program that did not reach end, `text` saying why: at its place in the source
// when it was compiled in `compiled` (nullptr for a quad file) and the quad has one, else at
// the quad.
void reportRunStop(std::ostream& err, const std::string& path, const Session* compiled,
                   const QuadProgram& program, int quad, const std::string& text);
