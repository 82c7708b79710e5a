#include "output_comparison.h"

#include "quoted_input.h"

namespace {

constexpr std::size_t KeptBytes = QuotedBytes + 1;  // one more than quoted shows the cut
constexpr std::size_t Context = 20;  // bytes shown before a difference that lies far in

std::string kept(std::string_view text) { return std::string(text.substr(0, KeptBytes)); }

}  // namespace

OutputComparison::int_type OutputComparison::overflow(int_type c) {
    if (!traits_type::eq_int_type(c, traits_type::eof())) take(traits_type::to_char_type(c));
    return traits_type::not_eof(c);
}

std::streamsize OutputComparison::xsputn(const char* text, std::streamsize count) {
    for (std::streamsize i = 0; i < count; ++i) take(text[i]);
    return count;
}

void OutputComparison::endLine(std::size_t next) {
    beforeStart_ = lineStart_;
    lineStart_ = next;
    ++line_;
}

// The difference at this column of the line, the output's line there being the expected
// text's up to the column (the byte that differs follows it).
LineDifference OutputComparison::differenceAt(std::size_t line, std::size_t lineStart,
                                              std::size_t beforeStart, std::size_t column) const {
    LineDifference d;
    d.line = line;
    d.column = column;
    if (column + Context >= QuotedBytes) d.from = column - Context;
    std::string_view rest = expected_.substr(lineStart);
    if (!rest.empty()) d.expected = kept(rest.substr(d.from, rest.find('\n') - d.from));
    d.actual = kept(rest.substr(d.from, column - d.from));
    if (line > 1) {
        std::size_t end = expected_[lineStart - 1] == '\n' ? lineStart - 1 : lineStart;
        d.before = kept(expected_.substr(beforeStart, end - beforeStart));
    }
    return d;
}

void OutputComparison::take(char c) {
    if (difference_) {
        if (actualLineEnded_ || difference_->actual->size() == KeptBytes) return;
        if (c == '\n')
            actualLineEnded_ = true;
        else
            difference_->actual->push_back(c);
        return;
    }
    if (at_ < expected_.size() && expected_[at_] == c) {
        ++at_;
        if (c == '\n') endLine(at_);
        return;
    }
    bool expectedEnds = expected_.empty() || expected_.back() != '\n';
    if (!extraLineFeed_ && at_ == expected_.size() && c == '\n' && expectedEnds) {
        extraLineFeed_ = true;
        endLine(at_);
        return;
    }
    difference_ = differenceAt(line_, lineStart_, beforeStart_, at_ - lineStart_);
    if (c == '\n')
        actualLineEnded_ = true;
    else
        difference_->actual->push_back(c);
}

std::optional<LineDifference> OutputComparison::difference() const {
    if (difference_) return difference_;
    if (at_ == expected_.size() || expected_.substr(at_) == "\n") return std::nullopt;
    // The output ended first: within a line of the expected text, or right after one.
    LineDifference d = at_ > lineStart_ && expected_[at_] == '\n'
                           // the output's last line is whole but for its line feed
                           ? differenceAt(line_ + 1, at_ + 1, lineStart_, 0)
                           : differenceAt(line_, lineStart_, beforeStart_, at_ - lineStart_);
    if (d.column == 0) d.actual.reset();
    return d;
}
