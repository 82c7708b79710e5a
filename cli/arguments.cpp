/*
 * Sorts a command's words into options and operands by the caller's rules, then checks the result.
 * parseCommandLine stops at the first word it cannot accept, and the other two functions work on
 * the CommandLine it returns. Failures come back as an empty optional with the message in error,
 * except that operandCountError returns its message, empty when the count is right.
 */
#include "arguments.h"

#include <charconv>

#include "quoted_input.h"

std::optional<CommandLine> parseCommandLine(const Arguments& args,
                                            std::span<const OptionRule> rules, std::string& error) {
    CommandLine line;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& word = args[i];
        if (word == "--help") {
            // Reading goes on, so an unknown option after --help still fails.
            line.help = true;
            continue;
        }
        // A lone "-" is an operand, as the tools of the system take it.
        if (word.size() < 2 || word[0] != '-') {
            line.operands.push_back(word);
            continue;
        }
        const OptionRule* rule = nullptr;
        for (const OptionRule& r : rules)
            if (r.name == word) rule = &r;
        if (!rule) {
            error = "unknown option " + quotedInput(word, '\'');
            return std::nullopt;
        }
        if (rule->value.empty()) {
            line.options[word] = "";
            continue;
        }
        if (i + 1 == args.size()) {
            error = word + " needs " + std::string(rule->value);
            return std::nullopt;
        }
        // The next word is taken whatever it looks like, so even --help becomes the value here.
        line.options[word] = args[++i];
    }
    return line;
}

std::optional<long long> positiveNumber(const CommandLine& line, std::string_view name,
                                        std::string& error, long long largest) {
    const std::string& text = line.value(name);
    long long value = 0;
    auto [end, fault] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars passes over all the digits even on overflow, so end tells a number too large from
    // text like 12x. It also accepts a minus, ruled out here so that -5 gets the second message.
    bool digits = end == text.data() + text.size() && !text.starts_with('-');
    if (digits &&
        (fault == std::errc::result_out_of_range || (fault == std::errc() && value > largest))) {
        error = std::string(name) + " " + quotedInput(text, '\'') +
                " is too large; the largest is " + std::to_string(largest);
        return std::nullopt;
    }
    if (!digits || fault != std::errc() || value < 1) {
        error = std::string(name) + " needs " + std::string(PositiveNumber) + ", not " +
                quotedInput(text, '\'');
        return std::nullopt;
    }
    return value;
}

std::string operandCountError(const CommandLine& line, std::size_t count,
                              std::string_view missing) {
    if (line.operands.size() < count) return std::string(missing);
    if (line.operands.size() > count)
        return "unexpected argument " + quotedInput(line.operands[count], '\'');
    return {};
}
