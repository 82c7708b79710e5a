#pragma once
// A folder of test cases laid out as programming-contest judges lay them out: NAME.ans, the
// standard output expected, and NAME.in, the standard input when the program reads; one test
// per .ans. A file `points` holds lines "NAME POINTS"; a test it does not name is worth 1.

#include <optional>
#include <string>
#include <vector>

inline constexpr int MaxTestPoints = 10'000;

struct TestCase {
    std::string name;
    std::string input;     // NAME.in; empty without one
    std::string expected;  // NAME.ans
    int points = 1;
};

// The tests in byte order of their names; nullopt with error saying why when the folder
// cannot be read, holds no .ans, a file of it cannot be read or a line of points is wrong
// ("TESTS/points:3: ...").
std::optional<std::vector<TestCase>> readTestCases(const std::string& folder, std::string& error);
