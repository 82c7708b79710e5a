#pragma once
// The two things the core asks of its host: the source editor it reads from and the modal
// message boxes it shows. The window implements both with its widgets; quillonc and the tests
// use MemorySource and HeadlessBoxes. Calls are synchronous: a box returns the user's answer.

#include <string>

// The editable source text. Positions count a line break (CR LF) as two, whatever the editor
// holds internally, because the scanner's read position is defined in those terms.
class SourcePane {
public:
    virtual ~SourcePane() = default;
    virtual int textLength() const = 0;                  // sum of line lengths + 2 per line break
    virtual int charAt(int position) const = 0;          // code 0-255; position < textLength()
    virtual bool isLineBreakAt(int position) const = 0;  // position is the CR of a line break
    virtual int selectionStart() const = 0;
    virtual int selectionEnd() const = 0;
    virtual void select(int start, int end) = 0;  // both ends cut back to textLength()
    virtual bool isModified() const = 0;          // the reader's flag, set by every edit
    virtual void setModified(bool modified) = 0;
    virtual unsigned textRevision() const = 0;  // moves on whenever the text changes
};

enum class BoxIcon { Information, Exclamation, Question };
enum class BoxButtons { Ok, OkCancel, YesNoCancel };
enum class BoxAnswer { Ok, Cancel, Yes, No };

class MessageBoxes {
public:
    virtual ~MessageBoxes() = default;
    // detail: a longer explanation shown below the text (where, what was expected), or empty.
    virtual BoxAnswer showBox(const std::string& text, const std::string& title, BoxIcon icon,
                              BoxButtons buttons, const std::string& detail = {}) = 0;
};

inline constexpr const char* BoxTitle = "Quillon";
