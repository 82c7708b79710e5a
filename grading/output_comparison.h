#pragma once
// A program's output compared with the output expected while it is written: byte for byte,
// except that a missing last line feed on either side is no difference. Only the lines that a
// failure shows are kept, so that a long output costs no memory.

#include <cstddef>
#include <optional>
#include <streambuf>
#include <string>
#include <string_view>

// The first line that differs. The lines are kept from byte `from` on (0 unless the difference
// lies beyond what a message quotes), and only as far as a message quotes them and one more.
struct LineDifference {
    std::size_t line = 1;    // 1-based
    std::size_t column = 0;  // 0-based: the first byte that differs
    std::size_t from = 0;
    std::optional<std::string> expected;  // nothing: the expected output has ended
    std::optional<std::string> actual;    // nothing: the program's output has ended
    std::optional<std::string> before;    // the line before, the same in both; none for line 1

    bool operator==(const LineDifference&) const = default;
};

class OutputComparison : public std::streambuf {
public:
    explicit OutputComparison(std::string_view expected) : expected_(expected) {}

    // Once the program has ended: nothing when its output is the expected one.
    std::optional<LineDifference> difference() const;

protected:
    int_type overflow(int_type c) override;
    std::streamsize xsputn(const char* text, std::streamsize count) override;

private:
    void take(char c);
    void endLine(std::size_t next);
    LineDifference differenceAt(std::size_t line, std::size_t lineStart, std::size_t beforeStart,
                                std::size_t column) const;

    std::string_view expected_;
    std::size_t at_ = 0;  // bytes written so far, all equal to the expected text's first
    std::size_t line_ = 1;
    std::size_t lineStart_ = 0;  // where line_ begins in the expected text
    std::size_t beforeStart_ = 0;
    bool extraLineFeed_ = false;  // the output's last line feed, which the expected text lacks
    std::optional<LineDifference> difference_;
    bool actualLineEnded_ = false;  // after the difference, the output's line is kept on
};
