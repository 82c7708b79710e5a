#pragma once
// The source pane held in memory, for quillonc and the tests. The text keeps its line breaks
// as CR LF, so positions are the stored bytes' indices.

#include <string>

#include "host.h"

class MemorySource : public SourcePane {
public:
    explicit MemorySource(std::string text = {}) : text_(std::move(text)) {}

    const std::string& text() const { return text_; }
    void setText(std::string text);  // as a File > Open does: the modified flag stays
    void edit(std::string text);     // as the user's typing does: sets the modified flag

    int textLength() const override { return static_cast<int>(text_.size()); }
    int charAt(int position) const override;
    bool isLineBreakAt(int position) const override;
    int selectionStart() const override { return start_; }
    int selectionEnd() const override { return end_; }
    void select(int start, int end) override;
    bool isModified() const override { return modified_; }
    void setModified(bool modified) override { modified_ = modified; }
    unsigned textRevision() const override { return revision_; }

private:
    std::string text_;
    int start_ = 0;
    int end_ = 0;
    bool modified_ = false;
    unsigned revision_ = 0;
};
