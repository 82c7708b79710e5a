#pragma once
// A run that a window drives step by step: the machine with the newest of the program's output
// kept as text, the line typed for a waiting readln, the step limit, and the steps taken so far
// so that Back can undo them one by one (the cell, the output kept and the place). A line that
// readln reads is echoed in the output, as a console shows what was typed.

#include <cstdint>
#include <memory>
#include <string>

#include "quad_machine.h"

class QuadRun : private QuadIo {
public:
    enum class State { Ready, WaitingForInput, Ended, Failed, StepLimit };
    static constexpr std::size_t HistoryLength = 1'000'000;  // steps Back can undo
    // Characters of output kept, the newest: once more have been written, never fewer than
    // half of it (the 100,000 that a console shows) until Back takes them away.
    static constexpr std::size_t OutputKept = 200'000;

    explicit QuadRun(QuadProgram program, long long maxSteps = DefaultMaxSteps);
    QuadRun(const QuadRun&) = delete;
    QuadRun& operator=(const QuadRun&) = delete;

    const QuadProgram& program() const { return program_; }
    const std::vector<std::int16_t>& cells() const { return machine_.cells(); }
    // The machine as it stands, for a step tried on a copy of it.
    const QuadMachine& machine() const { return machine_; }
    int next() const { return machine_.next(); }  // the quad to run, waiting or failed
    State state() const { return state_; }
    long long steps() const { return steps_; }             // quads executed
    const std::string& output() const { return output_; }  // the newest characters written
    // The characters written before output(): the whole output is outputStart() + its size.
    std::size_t outputStart() const { return written_ - output_.size(); }
    // Why the run failed or stopped; while waiting, why the last line was refused.
    const std::string& message() const { return message_; }
    int changedCell() const { return changedCell_; }  // by the last step or Back; -1 none

    State step();                       // one quad, unless the run has ended
    State run(long long quads);         // up to this many quads, while the run is Ready
    State giveInput(std::string line);  // the waiting readln runs with it
    bool back();                        // false when no step is left to undo

private:
    // A step as Back needs it, small because a long run keeps a million of them.
    struct Done {
        std::int32_t quad;
        std::int32_t cell;      // -1: the step stored nothing
        std::uint32_t written;  // characters of output the step added
        std::int16_t before;    // the cell's value before the step
    };

    std::optional<std::string> readLine() override;
    void write(std::string_view text) override;

    QuadProgram program_;
    QuadMachine machine_{program_};
    long long maxSteps_;
    State state_ = State::Ready;
    long long steps_ = 0;
    std::string output_;
    std::size_t written_ = 0;  // characters of output in effect, kept or not
    std::string message_;
    std::optional<std::string> typed_;  // the line for the readln waiting
    std::optional<std::string> read_;   // the line the step going on read, to echo
    int changedCell_ = -1;
    // The newest steps, in a ring of HistoryLength that the oldest leave once it is full.
    std::unique_ptr<Done[]> history_ = std::make_unique_for_overwrite<Done[]>(HistoryLength);
    std::size_t newest_ = 0;  // the slot after the newest step
    std::size_t kept_ = 0;    // steps Back can undo
};
