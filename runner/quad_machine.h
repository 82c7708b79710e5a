#pragma once
// Runs a quad program from quad 0 until "end": signed 16-bit cells that wrap around, one
// integer per input line for readln, write and writeln on the output. The machine runs one
// quad per step and tells what it did, so that a view can follow it and take a step back.

#include <cstdint>
#include <iosfwd>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "quad_program.h"

inline constexpr long long DefaultMaxSteps = 10'000'000;
inline constexpr std::size_t MaxInputLine = 4096;  // bytes of one readln line, line end aside

// Where readln takes its lines and write puts its text.
class QuadIo {
public:
    virtual ~QuadIo() = default;
    virtual std::optional<std::string> readLine() = 0;  // nothing: no line to be had now
    virtual void write(std::string_view text) = 0;
};

// What one step did. Sixteen bytes, so that it comes back in registers: a run makes millions.
struct QuadStep {
    enum Outcome : std::uint8_t {
        Ran,         // the quad ran; ended() tells whether it was "end"
        NeedsInput,  // a readln found no line; nothing changed
        BadInput,    // a readln's line is not a number it can store; nothing changed
        Failed,      // the quad cannot run; nothing changed
    };
    enum Effect : std::uint8_t { Nothing, Stored, Jumped, NoJump };

    Outcome outcome = Ran;
    Effect effect = Nothing;
    std::int16_t before = 0;  // Stored: the cell's value before and after
    std::int16_t after = 0;
    std::int16_t target = -1;  // Jumped: the quad jumped to
    int quad = 0;              // the quad that ran, waits or failed
    int cell = -1;             // Stored: the cell
};
static_assert(sizeof(QuadStep) == 16);

class QuadMachine {
public:
    explicit QuadMachine(const QuadProgram& program);

    const QuadProgram& program() const { return program_; }
    const std::vector<std::int16_t>& cells() const { return cells_; }
    int next() const { return next_; }  // the quad to run next
    bool ended() const { return ended_; }
    const std::string& fault() const { return fault_; }  // why the last step did not run

    QuadStep step(QuadIo& io);  // runs quad next()
    // Takes back a step that ran, the last one not yet taken back: its cell and its place.
    void stepBack(const QuadStep& step);

private:
    QuadStep run(const Quad& q, QuadIo& io);
    int checkedCell(int address) const;
    int value(int address) const;
    int element(int firstCell, int subscriptCell) const;
    QuadStep store(int address, int result);
    QuadStep jump(std::int16_t target);
    int ioCell(const Quad& q) const;
    QuadStep read(const Quad& q, QuadIo& io);
    void write(const Quad& q, QuadIo& io);

    const QuadProgram& program_;
    std::vector<std::int16_t> cells_;
    int next_ = 0;
    bool ended_ = false;
    std::string fault_;
};

struct RunOptions {
    long long maxSteps = DefaultMaxSteps;  // quads executed before the run is stopped
    std::ostream* trace = nullptr;  // each executed quad and its effect; a failed write stops
    // Bytes of output the run may write: a write past them fails the run, so that a program
    // printing without end is stopped before it fills the memory of whoever keeps its output.
    std::size_t maxOutput = std::numeric_limits<std::size_t>::max();
};

enum class RunEnd { Ended, Failed, StepLimit };

struct RunResult {
    RunEnd end;
    int quad;             // the quad that failed or would have run next; -1 when Ended
    std::string message;  // what went wrong; empty when Ended
};

RunResult runQuadProgram(const QuadProgram& program, std::istream& in, std::ostream& out,
                         const RunOptions& options);
