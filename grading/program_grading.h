#pragma once
// Grading programs: each submission is compiled in memory once, as quillonc compile compiles
// it, then run on every test as quillonc run runs it, with the test's input as its standard
// input. A test passes when the run ends and its output is the one expected.

#include <cstddef>
#include <vector>

#include "class_results.h"
#include "submission.h"
#include "test_cases.h"

inline constexpr std::size_t MaxGradedOutput = 1 << 20;  // bytes a run may write (1 MB)

// The submissions graded `jobs` at once; the results in the submissions' order.
ClassResults gradePrograms(const std::vector<Submission>& submissions,
                           const std::vector<TestCase>& tests, int jobs);
