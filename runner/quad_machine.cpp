#include "quad_machine.h"

#include <istream>
#include <ostream>

namespace {

struct Fault {
    std::string message;
};

// What one quad did, for the trace.
struct Effect {
    enum Kind { Nothing, Stored, Jumped, NoJump } kind = Nothing;
    int number = 0;  // the cell stored into, or the jump's target
    int value = 0;   // the value stored
};

std::string effectText(const Effect& effect) {
    switch (effect.kind) {
        case Effect::Stored:
            return " | cell " + std::to_string(effect.number) + " = " + std::to_string(effect.value);
        case Effect::Jumped: return " | jump to " + std::to_string(effect.number);
        case Effect::NoJump: return " | no jump";
        case Effect::Nothing: break;
    }
    return "";
}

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
    if (digits == text.size() || text.find_first_not_of("0123456789", digits) != std::string::npos)
        throw Fault{"readln: '" + text + "' is not an integer"};
    long long value = 0;
    for (std::size_t i = digits; i < text.size() && value <= INT16_MAX + 1; ++i)
        value = value * 10 + (text[i] - '0');
    if (text[0] == '-') value = -value;
    if (value < INT16_MIN || value > INT16_MAX)
        throw Fault{"readln: " + text + " is outside -32768 to 32767"};
    return static_cast<std::int16_t>(value);
}

class Machine {
public:
    Machine(const QuadProgram& program, std::istream& in, std::ostream& out)
        : program_(program), cells_(program.integers), in_(in), out_(out) {}

    int next() const { return next_; }
    bool ended() const { return ended_; }

    // Runs quad next().
    Effect step() {
        int number = next_;
        if (number >= static_cast<int>(program_.quads.size()))
            throw Fault{"the run went past the last quad without reaching end"};
        const Quad& q = program_.quads[static_cast<std::size_t>(number)];
        next_ = number + 1;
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
                if (!holds(q.op, value(q.first), value(q.second))) return {Effect::NoJump};
                return jump(q.third);
            case QuadOperator::Goto: return jump(q.third);
            case QuadOperator::Readln: return read(q);
            case QuadOperator::Write: write(q); return {};
            case QuadOperator::Writeln:
                if (q.first != 0) write(q);
                out_ << '\n';
                return {};
            case QuadOperator::End: ended_ = true; return {};
        }
        return {};
    }

private:
    int checkedCell(int address) const {
        if (address < 0 || address >= static_cast<int>(cells_.size()))
            throw Fault{"cell " + std::to_string(address) + " is outside the Integer Memory" +
                        range(cells_.size())};
        return address;
    }

    int value(int address) const { return cells_[static_cast<std::size_t>(checkedCell(address))]; }

    // An array element: the array's first cell plus the subscript's value; nothing checks the
    // array's size, so a wrong subscript shows as an address outside the memory.
    int element(int firstCell, int subscriptCell) const {
        int address = firstCell + value(subscriptCell);
        if (address < 0 || address >= static_cast<int>(cells_.size()))
            throw Fault{"array element " + std::to_string(firstCell) + " + " +
                        std::to_string(value(subscriptCell)) + " = cell " +
                        std::to_string(address) + " is outside the Integer Memory" +
                        range(cells_.size())};
        return address;
    }

    Effect store(int address, int result) {
        std::int16_t stored = wrapped(result);
        cells_[static_cast<std::size_t>(checkedCell(address))] = stored;
        return {Effect::Stored, address, stored};
    }

    Effect jump(int target) {
        if (target < 0 || target >= static_cast<int>(program_.quads.size()))
            throw Fault{"jump to quad " + std::to_string(target) + " is outside the quads" +
                        range(program_.quads.size())};
        next_ = target;
        return {Effect::Jumped, target};
    }

    // The cell that kind 1 (a variable) or kind 2 (an array element) names.
    int ioCell(const Quad& q) const {
        if (q.first == IoScalar) return checkedCell(q.third);
        if (q.first == IoArrayCell) return element(q.second, q.third);
        throw Fault{"io kind " + std::to_string(q.first) + " is not 1, 2 or 3"};
    }

    Effect read(const Quad& q) {
        if (q.first == IoString) throw Fault{"readln cannot read into a string (io kind 3)"};
        int address = ioCell(q);
        std::string line;
        if (!std::getline(in_, line)) throw Fault{"readln found no more input"};
        return store(address, inputNumber(std::move(line)));
    }

    void write(const Quad& q) {
        if (q.first != 3) {
            out_ << value(ioCell(q));
            return;
        }
        if (q.third < 0 || q.third >= static_cast<int>(program_.strings.size()))
            throw Fault{"string " + std::to_string(q.third) + " is outside the String Memory" +
                        range(program_.strings.size())};
        std::string_view text = program_.strings[static_cast<std::size_t>(q.third)];
        // A literal cut at the lexeme's length has lost its closing quote.
        if (text.starts_with('\'')) text.remove_prefix(1);
        if (text.ends_with('\'')) text.remove_suffix(1);
        out_ << text;
    }

    static std::string range(std::size_t size) {
        if (size == 0) return " (which is empty)";
        return " (0 to " + std::to_string(size - 1) + ")";
    }

    const QuadProgram& program_;
    std::vector<std::int16_t> cells_;
    std::istream& in_;
    std::ostream& out_;
    int next_ = 0;  // number of the quad to run next
    bool ended_ = false;
};

}  // namespace

RunResult runQuadProgram(const QuadProgram& program, std::istream& in, std::ostream& out,
                         const RunOptions& options) {
    Machine machine(program, in, out);
    for (long long steps = 0; !machine.ended(); ++steps) {
        int number = machine.next();
        if (steps == options.maxSteps)
            return {RunEnd::StepLimit, number,
                    "stopped after " + std::to_string(steps) +
                        " steps; the program may never reach end (see --max-steps)"};
        try {
            Effect effect = machine.step();
            if (options.trace) {
                out.flush();  // keeps the program's output and the trace in running order
                *options.trace << number << ": "
                               << quadText(program.quads[static_cast<std::size_t>(number)])
                               << effectText(effect) << '\n';
            }
        } catch (const Fault& fault) {
            return {RunEnd::Failed, number, fault.message};
        }
    }
    return {RunEnd::Ended, -1, {}};
}
