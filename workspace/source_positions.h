#pragma once
// The editor counts a line break as one position; the core counts it as two, CR and LF,
// because the scanner's read position is defined over the text as a file holds it. The
// editor's positions of its line breaks are all it takes to translate between the two.

#include <vector>

class SourcePositions {
public:
    SourcePositions() = default;
    explicit SourcePositions(std::vector<int> breaks) : breaks_(std::move(breaks)) {}

    int toCore(int editorPosition) const;
    // The LF of a line break has no position of its own in the editor: it stands for the one
    // after the break, so that selecting [CR, LF) highlights the break.
    int toEditor(int corePosition) const;

private:
    std::vector<int> breaks_;  // editor positions of the line breaks, ascending
};
