#include "quad_run.h"

QuadRun::QuadRun(QuadProgram program, long long maxSteps)
    : program_(std::move(program)), maxSteps_(maxSteps) {}

QuadRun::State QuadRun::step() {
    if (state_ != State::Ready && state_ != State::WaitingForInput) return state_;
    if (steps_ == maxSteps_) {
        message_ = "stopped after " + std::to_string(steps_) +
                   " steps; the program may never reach end";
        return state_ = State::StepLimit;
    }
    std::size_t before = output_.size();
    QuadStep done = machine_.step(*this);
    switch (done.outcome) {
        case QuadStep::Ran: break;
        case QuadStep::NeedsInput: return state_ = State::WaitingForInput;
        case QuadStep::BadInput:
            message_ = machine_.fault();
            return state_ = State::WaitingForInput;
        case QuadStep::Failed:
            message_ = machine_.fault();
            return state_ = State::Failed;
    }
    if (history_.size() == HistoryLength) history_.pop_front();
    history_.push_back({done, output_.size() - before});
    ++steps_;
    changedCell_ = done.cell;
    message_.clear();
    return state_ = machine_.ended() ? State::Ended : State::Ready;
}

QuadRun::State QuadRun::run(long long quads) {
    while (quads-- > 0 && step() == State::Ready) {
    }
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
    if (history_.empty()) return false;
    const Done& last = history_.back();
    machine_.stepBack(last.step);
    output_.resize(output_.size() - last.written);
    changedCell_ = last.step.cell;
    history_.pop_back();
    --steps_;
    message_.clear();
    state_ = State::Ready;
    return true;
}

std::optional<std::string> QuadRun::readLine() {
    std::optional<std::string> line = std::move(typed_);
    typed_.reset();
    return line;
}
