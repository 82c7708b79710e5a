/*
 * Changes a pane's lines while keeping the cached digests and the selected index in step with
 * them. Edits of a single line follow one order: the line changes, the digests from it on are
 * dropped, then the recorder is told and after it the listener, so both find the new lines in
 * place. The stack functions at the end work through these methods, and a push or pop leaves the
 * new top selected.
 */
#include "pane.h"

#include <algorithm>
#include <functional>
#include <utility>

#include "numbers.h"

namespace {

// The stacks only ever hold symbols, numbers and lexemes; nothing longer is read back.
constexpr std::size_t ReadBackLength = 81;

// Each text that enters a pane passes through here, so a longer one loses its tail without notice.
std::string_view cutLine(std::string_view text) { return text.substr(0, Pane::MaxLineLength); }

}  // namespace

int Pane::appendLine(std::string_view text) {
    lines_.emplace_back(cutLine(text));
    int index = lineCount() - 1;
    dropDigests(index);
    if (recorder_) recorder_->lineInserted(index, lines_.back());
    if (listener_) listener_->lineInserted(index);
    return index;
}

void Pane::insertLine(int index, std::string_view text) {
    if (index < 0 || index > lineCount()) return;
    auto line = lines_.emplace(lines_.begin() + index, cutLine(text));
    dropDigests(index);
    // The selection stays with its line, not its index; -1 is below every valid index and so never
    // moves.
    if (selected_ >= index) ++selected_;
    if (recorder_) recorder_->lineInserted(index, *line);
    if (listener_) listener_->lineInserted(index);
}

void Pane::deleteLine(int index) {
    if (index < 0 || index >= lineCount()) return;
    auto line = lines_.begin() + index;
    // Taken out before the erase, because the recorder is handed the text to put back.
    std::string removed = std::move(*line);
    lines_.erase(line);
    dropDigests(index);
    if (selected_ == index)
        selected_ = -1;
    else if (selected_ > index)
        --selected_;
    if (recorder_) recorder_->lineRemoved(index, std::move(removed));
    if (listener_) listener_->lineRemoved(index);
}

void Pane::replaceLine(int index, std::string_view text) {
    if (index < 0 || index >= lineCount()) return;
    std::string& line = lines_[static_cast<std::size_t>(index)];
    std::string old = std::exchange(line, std::string(cutLine(text)));
    dropDigests(index);
    if (recorder_) recorder_->lineReplaced(index, std::move(old), line);
    if (listener_) listener_->lineReplaced(index);
}

void Pane::clearLines() {
    if (recorder_) recorder_->linesCleared(std::exchange(lines_, {}));
    // Still needed without a recorder, when nothing has moved the lines out.
    lines_.clear();
    digests_.clear();
    selected_ = -1;
    if (listener_) listener_->linesCleared();
}

const std::string* Pane::lineAt(int index) const {
    if (index < 0 || index >= lineCount()) return nullptr;
    return &lines_[static_cast<std::size_t>(index)];
}

// Each line's digest takes in the one of the lines below it, so equal digests mean equal
// lines in the same order (but for a chance of one in 2^64).
std::uint64_t Pane::linesDigest() const {
    for (std::size_t i = digests_.size(); i < lines_.size(); ++i) {
        std::uint64_t below = i == 0 ? 0x9e3779b97f4a7c15u : digests_[i - 1];
        std::uint64_t mixed = (below ^ std::hash<std::string>{}(lines_[i])) * 0xbf58476d1ce4e5b9u;
        digests_.push_back(mixed ^ (mixed >> 31));
    }
    return digests_.empty() ? 0 : digests_.back();
}

void Pane::selectLine(int index) {
    selected_ = (index >= 0 && index < lineCount()) ? index : -1;
    if (listener_) listener_->selectionMoved(selected_);
}

int pushText(Pane& pane, std::string_view text) {
    int index = pane.appendLine(text);
    pane.selectLine(index);
    return index;
}

int pushNumber(Pane& pane, std::int16_t value) { return pushText(pane, decimalText(value)); }

std::string popText(Pane& pane) {
    int last = pane.lineCount() - 1;
    std::string text;
    if (const std::string* line = pane.lineAt(last)) {
        // Copied first, since deleting the line ends the string that the pointer leads to.
        text = line->substr(0, ReadBackLength);
        pane.deleteLine(last);
    }
    // On an emptied pane this passes -1, which selects none.
    pane.selectLine(pane.lineCount() - 1);
    return text;
}

std::int16_t popNumber(Pane& pane) {
    // Tested before popping, because the empty text of an empty pane would read as 0. A stored -1
    // gives the same result, so only lineCount() tells the two apart.
    if (pane.lineCount() == 0) {
        pane.selectLine(-1);
        return -1;
    }
    return numberFromText(popText(pane));
}

std::string topText(const Pane& pane) {
    const std::string* line = pane.lineAt(pane.lineCount() - 1);
    return line ? line->substr(0, ReadBackLength) : std::string();
}
