#pragma once
// An exercise file: a program, the button its presses are made with, which presses ask, a
// title, and whether the verdict is shown (practice) or kept (an exam). JSON, with a version
// number; the README's "Exercises and exams" documents its fields for teachers who write them.
// A file is read as if hostile: bounded in size, every field checked, a bad one named.

#include <optional>
#include <set>
#include <string>

#include "button.h"
#include "question_points.h"

inline constexpr int ExerciseVersion = 1;

struct QuestionPoints {
    std::set<int> lines;
    std::set<int> productions;
    std::set<std::string> actions;
    std::set<int> quads;
    bool operator==(const QuestionPoints&) const = default;
};

struct Exercise {
    std::string title;
    std::string program;  // as a source file reads: Latin-1, line breaks CR LF
    Button button = Button::Parse;
    AskRule ask;
    QuestionPoints points;  // AskWhen::Breakpoints
    bool exam = false;      // the verdict kept, not shown
    bool operator==(const Exercise&) const = default;
};

// The exercise's identity: a digest of its program and settings (the title aside), which an
// answers file names, so that answers to another exercise are never graded as this one's.
std::string exerciseIdentity(const Exercise& exercise);

// The question points set on a window's or a grader's breakpoints.
void setQuestionPoints(const QuestionPoints& points, Breakpoints& breakpoints);

std::string exerciseJson(const Exercise& exercise);
// Nothing, with error saying why in plain words, when the text is no exercise.
std::optional<Exercise> parseExercise(const std::string& text, std::string& error);
std::optional<Exercise> readExerciseFile(const std::string& path, std::string& error);
// Whole or not at all; empty: written, otherwise the reason.
std::string writeExerciseFile(const std::string& path, const Exercise& exercise);
