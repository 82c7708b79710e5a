/*
 * Adds up a submission's points, earned and possible; without tests both are 0.
 */
#include "class_results.h"

int SubmissionResult::points() const {
    int sum = 0;
    for (const TestResult& t : tests) sum += t.points;
    return sum;
}

int SubmissionResult::maxPoints() const {
    int sum = 0;
    for (const TestResult& t : tests) sum += t.maxPoints;
    return sum;
}
