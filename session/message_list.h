#pragma once
// The window's list of messages: every box shown since the text was opened or made new, and
// every warning the scanner gave on the way (which shows no box), each with the place in the
// text it is about and the press that showed it. It stands beside the workspace, which it only
// reads: an edit does not clear it, New and Open do (clear()).
//
// A press is named as the step counter names it ("Parse: press 12"); going back to the state
// just before it goes by its index in the history, while the history still holds it.

#include <cstddef>
#include <optional>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "headless_boxes.h"
#include "run_recording.h"

enum class MessageKind { Error, Information, Warning };

struct MessagePress {
    std::size_t serial = 0;      // among every press since the history began, from 0
    std::string counted;         // "Parse: press 12"
    unsigned historyNumber = 0;  // which history it was made in: an edit begins another
};

struct Message {
    MessageKind kind;
    std::string text;                   // the box's text; "Warning" for the scanner's
    std::string detail;                 // the box's informative text; the warning's sentence
    std::string summary;                // in one line: "Parse Error: expected ...", "Warning: ..."
    std::optional<SourceRange> token;   // what it is about: a failure's token, a warning's
    std::optional<LineColumn> place;    // of token->start
    std::optional<MessagePress> press;  // none: no press showed it (a File command's box)
};

// Where a message's press stands in the history now.
struct PressStanding {
    enum Kind { NoPress, InHistory, EndedByEdit, Dropped, Replaced } kind;
    std::size_t index = 0;  // InHistory: in history().records(); Back ends with done() == index
    long away = 0;          // InHistory: presses from now to just before it; below 0, back
};

class MessageList {
public:
    MessageList(const Workspace& ws, const RunRecording& recording);

    void boxShown(const ShownBox& box);  // as it opens: its press is the one going on
    void catchUp();       // the scanner's warnings of the presses made since the last call
    void historyEnded();  // an edit: the presses listed so far are no longer in the history
    void clear();         // New, Open

    const std::vector<Message>& messages() const { return messages_; }
    unsigned long clears() const { return clears_; }  // a view that missed one shows afresh

    PressStanding standing(const Message& message) const;
    // "Shown at Parse: press 12.", or why that press is no longer in the history.
    std::string standingText(const Message& message) const;

private:
    MessagePress pressAt(std::size_t index) const;
    std::optional<MessagePress> pressThatAdded(std::size_t warning) const;
    bool shows(const PressRecord& record, const Message& message) const;

    const Workspace& ws_;
    const RunRecording& recording_;
    std::vector<Message> messages_;
    unsigned historyNumber_ = 0;
    unsigned long clears_ = 0;
    std::vector<Warning> seen_;  // the workspace's warnings as the last catch-up found them
    // The scanner's warnings listed in this history: the same one found again by another run
    // over the same text is not listed twice.
    std::set<std::tuple<int, int, std::string>> listedWarnings_;
};
