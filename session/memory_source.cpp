/*
 * Holds a text and a selection clamped to it; replacing the text counts a revision and fits the
 * old selection to the new length.
 */
#include "memory_source.h"

#include <algorithm>

void MemorySource::setText(std::string text) {
    text_ = std::move(text);
    ++revision_;
    select(start_, end_);
}

void MemorySource::edit(std::string text) {
    setText(std::move(text));
    modified_ = true;
}

int MemorySource::charAt(int position) const {
    return static_cast<unsigned char>(text_[static_cast<std::size_t>(position)]);
}

bool MemorySource::isLineBreakAt(int position) const {
    auto i = static_cast<std::size_t>(position);
    return i + 1 < text_.size() && text_[i] == '\r' && text_[i + 1] == '\n';
}

void MemorySource::select(int start, int end) {
    int length = textLength();
    start_ = std::clamp(start, 0, length);
    // Clamped from start_, so a reversed pair becomes empty: select(5, 2) in ten characters gives
    // 5, 5.
    end_ = std::clamp(end, start_, length);
}
