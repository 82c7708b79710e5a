// A program's output against the expected one, compared as it is written: where the first
// difference is, what a failure shows of it, and that a missing last line feed on either side
// is no difference.

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "failure_lines.h"
#include "output_comparison.h"

namespace {

// The failure's lines joined by "|", or "" when the output passes. The output is written
// whole, then byte by byte, which must tell the same.
std::string compared(const std::string& expected, const std::string& output) {
    std::string told[2];
    for (int bytewise = 0; bytewise < 2; ++bytewise) {
        OutputComparison comparison(expected);
        std::ostream out(&comparison);
        if (bytewise)
            for (char c : output) out.put(c);
        else
            out << output;
        if (std::optional<LineDifference> d = comparison.difference())
            for (const std::string& line : failureLines({d, {}}, HighBytes::Escaped))
                told[bytewise] += (told[bytewise].empty() ? "" : "|") + line;
    }
    EXPECT_EQ(told[0], told[1]) << output;
    return told[0];
}

}  // namespace

TEST(OutputComparison, TellsTheFirstLineThatDiffers) {
    struct Case {
        std::string expected;
        std::string output;
        std::string told;
    };
    const std::string as(99, 'a');
    const Case cases[] = {
        {"1\n2\n", "1\n2\n", ""},
        {"1\n2\n", "1\n2", ""},  // the output's last line feed missing
        {"1\n2", "1\n2\n", ""},  // the expected one's
        {"", "", ""},
        {"", "\n", ""},
        {"\n", "", ""},
        {"2\n4\n10\n", "2\n4\n11\n",
         "line 3: expected \"10\", got \"11\"|line 2, the same in both: \"4\""},
        {"5\n", "", "line 1: expected \"5\", got the end of the output"},
        {"1\n2\n3\n", "1\n2\n",
         "line 3: expected \"3\", got the end of the output|line 2, the same in both: \"2\""},
        {"1\n2\n3\n", "1\n2",
         "line 3: expected \"3\", got the end of the output|line 2, the same in both: \"2\""},
        {"123\n", "12", "line 1: expected \"123\", got \"12\""},
        {"12\n", "123\n", "line 1: expected \"12\", got \"123\""},
        {"1\n", "1\n2\n",
         "line 2: expected the end of the output, got \"2\"|line 1, the same in both: \"1\""},
        // One line feed too many is the missing one of the other side, two are an empty line.
        {"1", "1\n\n",
         "line 2: expected the end of the output, got \"\"|line 1, the same in both: \"1\""},
        {"1\n", "1\n\n",
         "line 2: expected the end of the output, got \"\"|line 1, the same in both: \"1\""},
        // A .ans saved with CR LF, and bytes no terminal shows, are quoted as messages quote.
        {"6\r\n", "6\n", "line 1: expected \"6^M\", got \"6\""},
        {"caf\xE9\n", "caf\x7F\n", "line 1: expected \"caf\\xE9\", got \"caf^?\""},
        // Far into a long line, the quotes begin 20 bytes before the difference.
        {as + "X\n", as + "Y\n",
         "line 1, column 100: expected \"...aaaaaaaaaaaaaaaaaaaaX\", got "
         "\"...aaaaaaaaaaaaaaaaaaaaY\""},
        {"1\n", "2" + std::string(200, 'b'),
         "line 1: expected \"1\", got \"2" + std::string(59, 'b') + "...\""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(compared(c.expected, c.output), c.told)
            << "expected '" << c.expected << "', output '" << c.output << "'";
}
