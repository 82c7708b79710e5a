#pragma once
// A pane is a titled list of text lines with at most one selected line. The compiler keeps
// its stacks, tables and memories here and reads them back from the text, so the pane is the
// only copy. A view mirrors it through PaneListener: one small call per change, so a bound
// window costs little per step. A PaneRecorder (the history of presses) is told besides what
// each change of the lines took away, so that it can be put back.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class PaneListener {
public:
    virtual ~PaneListener() = default;
    virtual void lineInserted(int index) = 0;  // also an append at the end
    virtual void lineRemoved(int index) = 0;
    virtual void lineReplaced(int index) = 0;
    virtual void linesCleared() = 0;
    virtual void selectionMoved(int index) = 0;  // -1: nothing selected
};

// The texts come with the call: a removed line is handed over, not copied. Selections are not
// told here; a recorder reads them before and after the work it records.
class PaneRecorder {
public:
    virtual ~PaneRecorder() = default;
    virtual void lineInserted(int index, const std::string& text) = 0;
    virtual void lineRemoved(int index, std::string text) = 0;
    virtual void lineReplaced(int index, std::string oldText, const std::string& newText) = 0;
    virtual void linesCleared(std::vector<std::string> lines) = 0;  // first to last
};

class Pane {
public:
    static constexpr std::size_t MaxLineLength = 255;

    explicit Pane(std::string title) : title_(std::move(title)) {}
    Pane(const Pane&) = delete;
    Pane& operator=(const Pane&) = delete;

    const std::string& title() const { return title_; }
    void setListener(PaneListener* listener) { listener_ = listener; }
    void setRecorder(PaneRecorder* recorder) { recorder_ = recorder; }  // nullptr: none

    int appendLine(std::string_view text);
    void insertLine(int index, std::string_view text);  // index 0..lineCount()
    void deleteLine(int index);
    void replaceLine(int index, std::string_view text);  // same as delete + insert at index
    void clearLines();
    int lineCount() const { return static_cast<int>(lines_.size()); }
    const std::string* lineAt(int index) const;  // nullptr: no line has that index
    int selectedIndex() const { return selected_; }
    void selectLine(int index);  // an index without a line selects none

    // A number for the exact lines (the same lines, the same number), which a run's loop guard
    // keeps instead of a copy. A call costs the lines changed since the one before.
    std::uint64_t linesDigest() const;

private:
    std::string title_;
    std::vector<std::string> lines_;
    int selected_ = -1;
    mutable std::vector<std::uint64_t> digests_;  // digests_[i]: of the lines 0 to i
    void dropDigests(int from) {
        if (digests_.size() > static_cast<std::size_t>(from))
            digests_.resize(static_cast<std::size_t>(from));
    }
    PaneListener* listener_ = nullptr;
    PaneRecorder* recorder_ = nullptr;
};

// Stack discipline: the last line is the top.
int pushText(Pane& pane, std::string_view text);
int pushNumber(Pane& pane, std::int16_t value);
std::int16_t popNumber(Pane& pane);  // -1 when empty
std::string popText(Pane& pane);     // empty when empty
std::string topText(const Pane& pane);
