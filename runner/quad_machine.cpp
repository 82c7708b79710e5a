/*
 * Interprets quads over a copy of the program's integers and reports how each step went. A step
 * fetches the quad at next_, sets next_ to the one after and runs it; a jump overwrites that
 * value, and a step that did not run puts it back. Arithmetic operands are cell numbers, checked
 * on use, and a broken rule throws Fault, which becomes an outcome with its text in fault_.
 * runQuadProgram drives the steps over streams until end, a failure or the step limit, while
 * another caller can supply its own QuadIo and undo steps.
 */
#include "quad_machine.h"

#include <istream>
#include <ostream>
#include <utility>

#include "quoted_input.h"

namespace {

// Carries a failure's text up to step, which turns it into Failed; read catches the one from
// inputNumber earlier and turns it into BadInput.
struct Fault {
    std::string message;
};

// What one quad did, for the trace.
std::string effectText(const QuadStep& step) {
    switch (step.effect) {
    case QuadStep::Stored:
        return " | cell " + std::to_string(step.cell) + " = " + std::to_string(step.after);
    case QuadStep::Jumped: return " | jump to " + std::to_string(step.target);
    case QuadStep::NoJump: return " | no jump";
    case QuadStep::Nothing: break;
    }
    return "";
}

std::string range(std::size_t size) {
    if (size == 0) return " (which is empty)";
    return " (0 to " + std::to_string(size - 1) + ")";
}

// Keeps the low 16 bits: 32767 + 1 = 32768 becomes -32768, and 40000 becomes -25536. Callers
// compute in int, where even -32768 * -32768 fits in 32 bits.
std::int16_t wrapped(int value) {
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(static_cast<unsigned>(value)));
}

bool holds(QuadOperator op, int left, int right) {
    switch (op) {
    case QuadOperator::Equal: return left == right;
    case QuadOperator::NotEqual: return left != right;
    case QuadOperator::Less: return left < right;
    case QuadOperator::GreaterEqual: return left >= right;
    case QuadOperator::Greater: return left > right;
    default: return left <= right;  // LessEqual
    }
}

// The input line as a 16-bit integer: blanks around it are allowed, nothing else. A number the
// cells cannot hold is refused rather than wrapped, so that a typing slip does not pass unseen.
std::int16_t inputNumber(std::string line) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::size_t start = line.find_first_not_of(" \t");
    std::size_t end = line.find_last_not_of(" \t");
    std::string text = start == std::string::npos ? "" : line.substr(start, end - start + 1);
    std::size_t digits = !text.empty() && (text[0] == '-' || text[0] == '+') ? 1 : 0;
    // An empty line and a bare sign both leave no digits, so they are refused here and text[0]
    // below has a character to read.
    if (digits == text.size() || text.find_first_not_of("0123456789", digits) != std::string::npos)
        throw Fault{"readln: " + quotedInput(text, '\'') + " is not an integer"};
    long long value = 0;
    // The loop stops once value passes 32768, so a long run of digits cannot overflow it. 32768
    // itself must get through, because "-32768" is built as 32768 and negated afterwards.
    for (std::size_t i = digits; i < text.size() && value <= INT16_MAX + 1; ++i)
        value = value * 10 + (text[i] - '0');
    if (text[0] == '-') value = -value;
    if (value < INT16_MIN || value > INT16_MAX)
        throw Fault{"readln: " + shownInput(text) + " is outside -32768 to 32767"};
    return static_cast<std::int16_t>(value);
}

// The streams of quillonc run: a line per readln, and no line once the input has ended.
class StreamIo : public QuadIo {
public:
    StreamIo(std::istream& in, std::ostream& out, std::size_t maxOutput)
        : in_(in), out_(out), maxOutput_(maxOutput) {}

    // Read no further than MaxInputLine bytes: an endless line (a device, a runaway producer)
    // is refused instead of filling the memory.
    std::optional<std::string> readLine() override {
        std::string line;
        std::streambuf* buffer = in_.rdbuf();
        for (int c; (c = buffer->sbumpc()) != std::char_traits<char>::eof();) {
            if (c == '\n') return line;
            // Thrown outside read's own try block, so an overlong line ends as Failed rather than
            // BadInput. A line of exactly MaxInputLine bytes still passes.
            if (line.size() == MaxInputLine) throw Fault{"readln: input line too long"};
            line.push_back(static_cast<char>(c));
        }
        // A last line without a line end still counts; only an end with nothing read means no more
        // input.
        if (line.empty()) return std::nullopt;
        return line;
    }
    void write(std::string_view text) override {
        // written_ never exceeds maxOutput_, so the subtraction cannot wrap, while a sum could.
        // With a limit of 10 and 8 written, 3 more bytes are refused whole.
        if (text.size() > maxOutput_ - written_)
            throw Fault{"output too long: more than " + std::to_string(maxOutput_) +
                        " bytes written"};
        written_ += text.size();
        out_ << text;
    }

private:
    std::istream& in_;
    std::ostream& out_;
    std::size_t maxOutput_;
    std::size_t written_ = 0;
};

}  // namespace

// The program is held by reference and must outlive the machine; the cells are a copy, so a run
// leaves the program's starting integers as they were.
QuadMachine::QuadMachine(const QuadProgram& program)
    : program_(program), cells_(program.integers) {}

QuadStep QuadMachine::step(QuadIo& io) {
    int number = next_;
    QuadStep done;
    try {
        if (number >= static_cast<int>(program_.quads.size()))
            throw Fault{"the run went past the last quad without reaching end"};
        next_ = number + 1;
        done = run(program_.quads[static_cast<std::size_t>(number)], io);
    } catch (const Fault& fault) {
        fault_ = fault.message;
        done.outcome = QuadStep::Failed;
    }
    done.quad = number;
    // The same quad stays next, so a readln that lacked input can be tried again by another step.
    if (done.outcome != QuadStep::Ran) next_ = number;
    return done;
}

// Steps must be undone newest first, since each restores the value it replaced: a cell that went
// 1, 2, 5 goes back to 2 and then to 1. Input taken and output written are not undone.
void QuadMachine::stepBack(const QuadStep& step) {
    if (step.effect == QuadStep::Stored) cells_[static_cast<std::size_t>(step.cell)] = step.before;
    next_ = step.quad;
    ended_ = false;
}

QuadStep QuadMachine::run(const Quad& q, QuadIo& io) {
    switch (q.op) {
    case QuadOperator::Assign: return store(q.third, value(q.first));
    case QuadOperator::Add: return store(q.third, value(q.first) + value(q.second));
    case QuadOperator::Subtract: return store(q.third, value(q.first) - value(q.second));
    case QuadOperator::Multiply: return store(q.third, value(q.first) * value(q.second));
    case QuadOperator::Divide: {
        int divisor = value(q.second);
        if (divisor == 0) throw Fault{"division by zero"};
        return store(q.third, value(q.first) / divisor);  // truncates toward zero
    }
    case QuadOperator::Subscript: return store(q.third, value(element(q.first, q.second)));
    case QuadOperator::Equal:
    case QuadOperator::NotEqual:
    case QuadOperator::Less:
    case QuadOperator::GreaterEqual:
    case QuadOperator::Greater:
    case QuadOperator::LessEqual:
        if (!holds(q.op, value(q.first), value(q.second))) return {.effect = QuadStep::NoJump};
        return jump(q.third);
    case QuadOperator::Goto: return jump(q.third);
    case QuadOperator::Readln: return read(q, io);
    case QuadOperator::Write: write(q, io); return {};
    case QuadOperator::Writeln:
        if (q.first != 0) write(q, io);
        io.write("\n");
        return {};
    case QuadOperator::End: ended_ = true; return {};
    }
    return {};
}

int QuadMachine::checkedCell(int address) const {
    if (address < 0 || address >= static_cast<int>(cells_.size()))
        throw Fault{"cell " + std::to_string(address) + " is outside the Integer Memory" +
                    range(cells_.size())};
    return address;
}

int QuadMachine::value(int address) const {
    return cells_[static_cast<std::size_t>(checkedCell(address))];
}

// An array element: the array's first cell plus the subscript's value; nothing checks the
// array's size, so a wrong subscript shows as an address outside the memory.
int QuadMachine::element(int firstCell, int subscriptCell) const {
    // With firstCell 10 and a subscript cell holding 4, the address is 14.
    int address = firstCell + value(subscriptCell);
    if (address < 0 || address >= static_cast<int>(cells_.size()))
        throw Fault{"array element " + std::to_string(firstCell) + " + " +
                    std::to_string(value(subscriptCell)) + " = cell " + std::to_string(address) +
                    " is outside the Integer Memory" + range(cells_.size())};
    return address;
}

QuadStep QuadMachine::store(int address, int result) {
    std::int16_t& cell = cells_[static_cast<std::size_t>(checkedCell(address))];
    // The old value is copied out before the assignment below, because stepBack needs it.
    QuadStep done{
        .effect = QuadStep::Stored, .before = cell, .after = wrapped(result), .cell = address};
    cell = done.after;
    return done;
}

QuadStep QuadMachine::jump(std::int16_t target) {
    if (target < 0 || target >= static_cast<int>(program_.quads.size()))
        throw Fault{"jump to quad " + std::to_string(target) + " is outside the quads" +
                    range(program_.quads.size())};
    next_ = target;
    return {.effect = QuadStep::Jumped, .target = target};
}

// The cell that kind 1 (a variable) or kind 2 (an array element) names.
int QuadMachine::ioCell(const Quad& q) const {
    // A variable's cell is in the third field; an array element has its first cell in the second
    // and its subscript's cell in the third, unlike Subscript, which uses the first two.
    if (q.first == IoScalar) return checkedCell(q.third);
    if (q.first == IoArrayCell) return element(q.second, q.third);
    throw Fault{"io kind " + std::to_string(q.first) + " is not 1, 2 or 3"};
}

QuadStep QuadMachine::read(const Quad& q, QuadIo& io) {
    if (q.first == IoString) throw Fault{"readln cannot read into a string (io kind 3)"};
    // The cell is worked out before a line is taken, so a bad address does not consume input.
    int address = ioCell(q);
    std::optional<std::string> line = io.readLine();
    if (!line) return {.outcome = QuadStep::NeedsInput};
    std::int16_t number;
    try {
        number = inputNumber(std::move(*line));
    } catch (const Fault& fault) {
        // With StreamIo the rejected line is already consumed, so a retry reads the one after it.
        fault_ = fault.message;
        return {.outcome = QuadStep::BadInput};
    }
    return store(address, number);
}

void QuadMachine::write(const Quad& q, QuadIo& io) {
    if (q.first != 3) {
        io.write(std::to_string(value(ioCell(q))));
        return;
    }
    if (q.third < 0 || q.third >= static_cast<int>(program_.strings.size()))
        throw Fault{"string " + std::to_string(q.third) + " is outside the String Memory" +
                    range(program_.strings.size())};
    std::string_view text = program_.strings[static_cast<std::size_t>(q.third)];
    // A literal cut at the lexeme's length has lost its closing quote.
    if (text.starts_with('\'')) text.remove_prefix(1);
    // A literal of one quote is already empty here, so the same quote is not removed twice.
    if (text.ends_with('\'')) text.remove_suffix(1);
    io.write(text);
}

RunResult runQuadProgram(const QuadProgram& program, std::istream& in, std::ostream& out,
                         const RunOptions& options) {
    QuadMachine machine(program);
    StreamIo io(in, out, options.maxOutput);
    for (long long steps = 0; !machine.ended(); ++steps) {
        // Tested after ended(), so a program whose end is the last allowed step still counts as
        // Ended. With maxSteps 3, a fourth quad is never started.
        if (steps == options.maxSteps)
            return {RunEnd::StepLimit, machine.next(),
                    "stopped after " + std::to_string(steps) +
                        " steps; the program may never reach end"};
        QuadStep done = machine.step(io);
        switch (done.outcome) {
        case QuadStep::Ran: break;
        case QuadStep::NeedsInput: return {RunEnd::Failed, done.quad, "readln found no more input"};
        case QuadStep::BadInput:
        case QuadStep::Failed: return {RunEnd::Failed, done.quad, machine.fault()};
        }
        // Steps that did not run have returned above, so the trace lists executed quads and
        // done.quad is a valid index.
        if (options.trace) {
            out.flush();  // keeps the program's output and the trace in running order
            *options.trace << done.quad << ": "
                           << quadText(program.quads[static_cast<std::size_t>(done.quad)])
                           << effectText(done) << '\n';
            // A trace with lines missing would pass for a whole one.
            if (!*options.trace)
                return {RunEnd::Failed, done.quad, "the trace could not be written"};
        }
    }
    return {RunEnd::Ended, -1, {}};
}
