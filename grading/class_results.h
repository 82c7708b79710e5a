#pragma once
// What grading found, whatever was graded: for each submission, each test's points and why it
// failed. The formats write this and nothing else.

#include <optional>
#include <string>
#include <vector>

#include "output_comparison.h"

// Why a test failed: the first line that differs, or a message of its own (a compilation's
// error with its source line and caret, a run's error, a source that cannot be read).
struct Failure {
    std::optional<LineDifference> difference;
    std::vector<std::string> message;  // its lines, as quillonc prints them; empty with difference
};

struct TestResult {
    std::string test;
    int points = 0;  // earned: maxPoints when passed, else 0
    int maxPoints = 0;
    std::optional<Failure> failure;  // nothing: passed
};

struct SubmissionResult {
    std::string name;
    std::vector<TestResult> tests;  // in the tests' order

    int points() const;
    int maxPoints() const;
};

using ClassResults = std::vector<SubmissionResult>;  // in byte order of the names
