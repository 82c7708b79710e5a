#include "quad_run.h"

#include <algorithm>
#include <utility>

QuadRun::QuadRun(QuadProgram program, long long maxSteps)
    : program_(std::move(program)), maxSteps_(maxSteps) {}

QuadRun::State QuadRun::step() {
    if (state_ != State::Ready && state_ != State::WaitingForInput) return state_;
    if (steps_ == maxSteps_) {
        message_ =
            "stopped after " + std::to_string(steps_) + " steps; the program may never reach end";
        return state_ = State::StepLimit;
    }
    std::size_t before = written_;
    QuadStep done = machine_.step(*this);
    std::optional<std::string> read = std::exchange(read_, std::nullopt);
    switch (done.outcome) {
    case QuadStep::Ran:
        if (read) write(*read + '\n');  // part of the step, so Back takes it away too
        break;
    case QuadStep::NeedsInput: return state_ = State::WaitingForInput;
    case QuadStep::BadInput: message_ = machine_.fault(); return state_ = State::WaitingForInput;
    case QuadStep::Failed: message_ = machine_.fault(); return state_ = State::Failed;
    }
    history_[newest_] = {done.quad, done.cell, static_cast<std::uint32_t>(written_ - before),
                         done.before};
    if (++newest_ == HistoryLength) newest_ = 0;
    if (kept_ < HistoryLength) ++kept_;
    ++steps_;
    changedCell_ = done.cell;
    message_.clear();
    return state_ = machine_.ended() ? State::Ended : State::Ready;
}

QuadRun::State QuadRun::run(long long quads) {
    while (quads-- > 0 && step() == State::Ready) {}
    return state_;
}

QuadRun::State QuadRun::giveInput(std::string line) {
    if (state_ != State::WaitingForInput) return state_;
    typed_ = std::move(line);
    step();
    typed_.reset();  // a refused line is not read again
    return state_;
}

bool QuadRun::back() {
    if (kept_ == 0) return false;
    newest_ = (newest_ == 0 ? HistoryLength : newest_) - 1;
    --kept_;
    const Done& last = history_[newest_];
    QuadStep step{.effect = last.cell >= 0 ? QuadStep::Stored : QuadStep::Nothing,
                  .before = last.before,
                  .quad = last.quad,
                  .cell = last.cell};
    machine_.stepBack(step);
    // Back past the output kept leaves none: outputStart() then tells how much is missing.
    written_ -= last.written;
    output_.resize(output_.size() - std::min<std::size_t>(last.written, output_.size()));
    changedCell_ = last.cell;
    --steps_;
    message_.clear();
    state_ = State::Ready;
    return true;
}

// Half of what is kept goes at a time, so that moving the rest costs no more than writing it did.
void QuadRun::write(std::string_view text) {
    output_ += text;
    written_ += text.size();
    if (output_.size() > OutputKept) output_.erase(0, output_.size() - OutputKept / 2);
}

std::optional<std::string> QuadRun::readLine() {
    std::optional<std::string> line = std::move(typed_);
    typed_.reset();
    read_ = line;
    return line;
}
