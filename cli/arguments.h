#pragma once
// The words after a command's name: its operands and options, in any order. "--help" anywhere
// asks for the command's usage. A wrong word is named in one line for stderr.

#include <limits>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

using Arguments = std::vector<std::string>;

struct OptionRule {
    std::string_view name;   // "--each", "-o"
    std::string_view value;  // what must follow it ("a file name"); empty for a flag
};

struct CommandLine {
    bool help = false;
    std::vector<std::string> operands;
    std::map<std::string, std::string, std::less<>> options;  // a flag maps to ""

    bool has(std::string_view name) const { return options.contains(name); }
    const std::string& value(std::string_view name) const { return options.find(name)->second; }
};

// nullopt when a word is wrong; error then says which, without the "quillonc: " prefix.
std::optional<CommandLine> parseCommandLine(const Arguments& args,
                                            std::span<const OptionRule> rules, std::string& error);

// Empty when the line has exactly `count` operands; otherwise what is wrong: `missing` when
// there are fewer, the first operand too many when there are more.
std::string operandCountError(const CommandLine& line, std::size_t count, std::string_view missing);

inline constexpr std::string_view PositiveNumber = "a whole number from 1 up";  // as messages say

// The value of option `name` as a whole number from 1 to `largest`, or nullopt with error
// saying that it is not one, or that it is too large.
std::optional<long long> positiveNumber(const CommandLine& line, std::string_view name,
                                        std::string& error,
                                        long long largest = std::numeric_limits<long long>::max());
