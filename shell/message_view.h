#pragma once
// The message list below the work area: a row for each message the core's MessageList keeps
// (the press that showed it, its place, what it said), and below the rows what the chosen
// message's press is to the history now, with the command that goes to the state just before
// it. Choosing a message (a click, or Enter) marks its place in the editor and scrolls to it.

#include <QFrame>
#include <cstddef>
#include <optional>

class ErrorMarks;
class MessageList;
class QLabel;
class QPushButton;
class QTreeWidget;
class SourceEditor;
class Zoom;

class MessageView : public QFrame {
    Q_OBJECT
public:
    static constexpr int Height = 118;  // at 100%

    MessageView(MessageList& list, SourceEditor& source, ErrorMarks& marks, Zoom& zoom, int width,
                QWidget* parent);  // the width at 100%

    QTreeWidget* rows() const { return rows_; }
    QPushButton* goButton() const { return go_; }
    QLabel* standingLabel() const { return standing_; }
    // The list takes in what the presses since the last call added; the rows, the chosen
    // message's press and the command show it.
    void refresh();

signals:
    void goBefore(std::size_t index);  // the history's done() the chosen message's press has

private:
    void addRow(std::size_t index);
    void choose(int row);
    void showStanding();
    void announce(std::size_t firstNew);
    void fitZoom(Zoom& zoom);

    MessageList& list_;
    SourceEditor& source_;
    ErrorMarks& marks_;
    QTreeWidget* rows_;
    QLabel* standing_;
    QPushButton* go_;
    std::optional<std::size_t> chosen_;  // the message whose row was chosen
    unsigned long clears_ = 0;           // the list's, as the rows show it
};
