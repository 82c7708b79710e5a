#pragma once
// The parse tree that a run of Parse or Compile builds, as a view of the run: it follows the
// Parse Stack press by press and nothing of the compiler reads it. Its open leaves, left to
// right, are the Parse Stack from the top down (without "_endfile"), so a press is read off
// the stack: the top leaf was expanded into the lines pushed in its place, or matched, or run.
//
// Each press gives back a TreeUndo, the record that undoes it; a new run moves the old tree
// into its record, so taking presses back costs no copy of the tree.

#include <memory>
#include <string>
#include <vector>

#include "press.h"

enum class NodeState {
    Open,        // on the Parse Stack, not reached yet
    Expanded,    // a nonterminal replaced by its production's symbols
    Matched,     // a terminal that matched the current token
    Mismatched,  // the terminal at which the run failed
    Done,        // an action that ran (also when it failed), or an "Epsilon" removed
};

struct TreeNode {
    std::string symbol;  // the Parse Stack line
    int parent = -1;
    int depth = 0;        // levels below the root
    int firstChild = -1;  // the children are contiguous, in the production's order
    int childCount = 0;
    NodeState state = NodeState::Open;
    int production = 0;  // Expanded: 1-49, or 0 when the lookup gave "error" or "range_error"
    std::string text;    // Matched, Mismatched: the Lexeme field as shown then
    int start = 0;       // Matched, Mismatched: the token's source range [start, end)
    int end = 0;
    int press = 0;  // the press of the run that left the node so; 0 while open

    bool operator==(const TreeNode&) const = default;
};

// What the tree knows besides its nodes, as the last press left it.
struct TreeProgress {
    std::string lexeme;  // the Lexeme field as shown: the current token's text
    int tokenStart = 0;  // the current token's source range
    int tokenEnd = 0;
    int quads = 0;          // lines of the Quads and Symbol Table panes, to tell what an
    int symbols = 0;        //   action did
    int presses = 0;        // presses of the run so far
    int lastNode = -1;      // the node that the last press changed
    std::string lastPress;  // what the last press did, in words
    bool ended = false;     // the run has ended; the tree stays as it was left

    bool operator==(const TreeProgress&) const = default;
};

// A node's line as quillonc tree prints it, without its indentation of two blanks a level.
struct TreeLine {
    int depth = 0;
    std::string text;

    bool operator==(const TreeLine&) const = default;
};

// Lines [at, at + removed) of the tree's lines give way to `inserted`.
struct TreeLinesSplice {
    int at = 0;
    int removed = 0;
    std::vector<TreeLine> inserted;
};

// The tree a new run (or another button) replaced.
struct ReplacedTree {
    std::vector<TreeNode> nodes;
    std::vector<int> open;
};

// What undoes one press of the tree. The node a press changes was the open top of the stack,
// so what it was before is known without a copy.
struct TreeUndo {
    std::unique_ptr<ReplacedTree> replaced;
    int nodeCount = 0;     // not replaced: nodes before the press
    int changedNode = -1;  // the node that the press changed
    TreeProgress progressWas;
};

class ParseTree {
public:
    int nodeCount() const { return static_cast<int>(nodes_.size()); }
    int openCount() const { return static_cast<int>(open_.size()); }
    const TreeNode& node(int index) const { return nodes_[static_cast<std::size_t>(index)]; }
    const TreeProgress& progress() const { return progress_; }

    // Reads what the press just made did; called after every press, with its outcome.
    TreeUndo follow(const Workspace& ws, Button button, Outcome outcome);
    // Takes back the press of the change; changes are undone newest first.
    void undo(TreeUndo change);

    // The tree's lines that follow changed when it gave `change`; asked just after.
    TreeLinesSplice linesMade(const TreeUndo& change) const;
    // The line of the node that the last press changed, or -1.
    int lastNodeLine() const;

private:
    void startRun(const Workspace& ws, Button button);
    void step(const Workspace& ws, Button button, Outcome outcome, TreeUndo& change);
    void noteToken(const Workspace& ws);

    std::vector<TreeNode> nodes_;  // nodes_[0] is the root, "PROGRAM"
    std::vector<int> open_;        // the open leaves; back() is the Parse Stack's top
    TreeProgress progress_;
};

// The node as quillonc tree prints it: "NAME P", "SYMBOL = TEXT", "{name} done" and the rest.
std::string nodeLine(const ParseTree& tree, int index);

// Calls visit(index) for every node in preorder.
template <class Visit>
void preorder(const ParseTree& tree, Visit visit) {
    if (tree.nodeCount() == 0) return;
    std::vector<int> pending{0};
    while (!pending.empty()) {
        int index = pending.back();
        pending.pop_back();
        visit(index);
        const TreeNode& n = tree.node(index);
        for (int i = n.childCount - 1; i >= 0; --i) pending.push_back(n.firstChild + i);
    }
}

// The tree as quillonc tree prints it: a node a line, in preorder.
std::vector<TreeLine> treeLines(const ParseTree& tree);
std::string indented(const TreeLine& line);
