#pragma once
// Grading exam answers: the exercise's own run is made once, and each press that asks has its
// answer worked out afresh, from the true state before that press, so that one slip costs one
// question. An answers file's question is right when its answer is the press's; what the file
// says of its own verdicts counts for nothing. A file that cannot be read, or answers another
// exercise, fails every question with the reason, and the others are graded.

#include <string>
#include <vector>

#include "class_results.h"
#include "exercise_file.h"
#include "predictor.h"

// The questions of the exercise's run, in press order. A run that would never end asks up to
// the press that would repeat an earlier one.
std::vector<Question> exerciseQuestions(const Exercise& exercise);

// Each file graded, named by its student (by its path when it cannot be read), in byte order
// of the names; a question is a test named "press N", worth a point.
ClassResults gradeAnswers(const Exercise& exercise, const std::vector<std::string>& answersPaths);
