/*
 * Turns the text of a quad file into a QuadProgram, reading three headed sections in a fixed
 * order: integers, strings, quads. One LineReader passes through them and counts lines. The field
 * readers throw a Fault without knowing the line; parseQuadProgram catches it and adds the number
 * of the line taken last, so a line must be taken before it is complained about. quadText goes the
 * other way for a single quad.
 */
#include "quad_program.h"

#include <algorithm>
#include <array>
#include <charconv>

#include "quoted_input.h"

namespace {

// The file's lines one at a time, without their line ends; a last line end opens no new line.
class LineReader {
public:
    explicit LineReader(std::string_view text) : text_(text) {}

    bool atEnd() const { return pos_ >= text_.size(); }
    int lineNumber() const { return number_; }  // of the line that next() returned last

    std::string_view next() {
        ++number_;
        if (atEnd()) return {};
        std::size_t end = text_.find('\n', pos_);
        if (end == std::string_view::npos) end = text_.size();
        std::string_view line = text_.substr(pos_, end - pos_);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        pos_ = end + 1;
        return line;
    }

    // Works on a copy, so neither the position nor the line number moves.
    std::string_view peek() const { return LineReader(*this).next(); }
    bool restIsEmpty() const {
        return text_.find_first_not_of("\r\n", pos_) == std::string_view::npos;
    }

private:
    std::string_view text_;
    std::size_t pos_ = 0;
    int number_ = 0;
};

struct Fault {
    std::string reason;
};

std::int16_t numberField(std::string_view text) {
    int value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first character it cannot use, so "12x" is refused here, as is "+5",
    // whose plus it does not accept. A long run of digits passes this test and fails the next.
    if (error == std::errc::invalid_argument || end != text.data() + text.size())
        throw Fault{quotedInput(text, '\'') + " is not a number"};
    if (error == std::errc::result_out_of_range || value < INT16_MIN || value > INT16_MAX)
        throw Fault{shownInput(text) + " is outside -32768 to 32767"};
    return static_cast<std::int16_t>(value);
}

std::vector<std::string_view> fieldsOf(std::string_view text) {
    std::vector<std::string_view> fields;
    std::size_t pos = 0;
    while (true) {
        pos = text.find_first_not_of(' ', pos);
        if (pos == std::string_view::npos) return fields;
        std::size_t end = std::min(text.find(' ', pos), text.size());
        fields.push_back(text.substr(pos, end - pos));
        pos = end;
    }
}

Quad quadOf(std::string_view text) {
    std::vector<std::string_view> fields = fieldsOf(text);
    if (fields.size() != 4)
        throw Fault{"a quad is an operator and three numbers, this line has " +
                    std::to_string(fields.size()) + " fields"};
    // The position in OperatorTexts becomes the enum value, so both must list the operators in the
    // same order.
    std::size_t op = 0;
    while (op < OperatorTexts.size() && OperatorTexts[op] != fields[0]) ++op;
    if (op == OperatorTexts.size()) throw Fault{"unknown operator " + quotedInput(fields[0], '\'')};
    return {static_cast<QuadOperator>(op), numberField(fields[1]), numberField(fields[2]),
            numberField(fields[3])};
}

std::string_view trimmed(std::string_view text) {
    std::size_t start = text.find_first_not_of(' ');
    if (start == std::string_view::npos) return {};
    return text.substr(start, text.find_last_not_of(' ') - start + 1);
}

void expectHeading(LineReader& lines, std::string_view heading) {
    // Noted before next(), which returns an empty line both at the end and for a blank line.
    bool ended = lines.atEnd();
    std::string_view line = lines.next();
    if (ended) throw Fault{"the file ends where the line \"" + std::string(heading) + "\" belongs"};
    if (line != heading)
        throw Fault{"expected the line \"" + std::string(heading) + "\", found " +
                    quotedInput(line, '\'')};
}

// Calls take(data) for each line of the section, the leading blank dropped.
template <typename Take>
void readSection(LineReader& lines, std::string_view heading, Take take) {
    // The first line without a leading blank ends the section and is left for the next heading
    // check. One blank is dropped, so a string keeps any further ones.
    expectHeading(lines, heading);
    while (!lines.atEnd() && lines.peek().starts_with(' ')) take(lines.next().substr(1));
}

QuadProgram readProgram(LineReader& lines) {
    QuadProgram program;
    readSection(lines, IntegersHeading, [&](std::string_view data) {
        program.integers.push_back(numberField(trimmed(data)));
    });
    readSection(lines, StringsHeading,
                [&](std::string_view data) { program.strings.emplace_back(data); });
    readSection(lines, QuadsHeading,
                [&](std::string_view data) { program.quads.push_back(quadOf(data)); });
    // Empty lines after the quads are an editor's doing and harmless.
    if (!lines.restIsEmpty()) {
        // Taken before the throw, so the report names this line rather than the last good quad.
        bool empty = lines.next().empty();
        throw Fault{empty ? "an empty line among the quads"
                          : "a quad line must begin with one blank"};
    }
    return program;
}

}  // namespace

std::variant<QuadProgram, QuadFileError> parseQuadProgram(std::string_view text) {
    LineReader lines(text);
    try {
        return readProgram(lines);
    } catch (const Fault& fault) {
        return QuadFileError{lines.lineNumber(), fault.reason};
    }
}

std::string quadText(const Quad& quad) {
    return std::string(operatorText(quad.op)) + ' ' + std::to_string(quad.first) + ' ' +
           std::to_string(quad.second) + ' ' + std::to_string(quad.third);
}
