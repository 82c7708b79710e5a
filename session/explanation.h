#pragma once
// Why a press did what it did, in words: what the press was (its KIND, as quillonc's --explain
// prints it: "expand E by 24", "run {asgn}") and what a student reads about it, on one line.

#include <string>

struct Explanation {
    std::string kind;
    std::string text;
    bool operator==(const Explanation&) const = default;
};
