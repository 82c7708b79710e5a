/*
 * Rebuilds a run's parse tree by watching the panes after each press. follow either starts a new
 * tree or hands the press to step, which pops the top open leaf and marks or expands it. Within a
 * run nodes_ grows only at its end and open_ holds indices into it, so undo can cut both back.
 * progress_ carries the current token and the pane counts from one press to the next, so a press
 * left out would spoil what is said of later ones. treeLines and linesMade turn the nodes into
 * printed lines.
 */
#include "parse_tree.h"

#include <algorithm>

#include "diagnostics.h"
#include "grammar_tables.h"
#include "scanner.h"

namespace {

std::string lastLine(const Pane& pane) {
    const std::string* line = pane.lineAt(pane.lineCount() - 1);
    return line ? *line : std::string();
}

// What an action left behind, for the line that says what the press did.
std::string actionEffect(const Workspace& ws, const TreeProgress& before) {
    // Quads are looked at first, so an action that added both a quad and a symbol is described by
    // its quad alone.
    if (ws.quads.lineCount() > before.quads) {
        std::string quad = lastLine(ws.quads);
        // Only the colon goes and the blank after it stays: "7: x" becomes "7 x".
        if (std::size_t colon = quad.find(": "); colon != std::string::npos) quad.erase(colon, 1);
        return "quad " + quad;
    }
    if (ws.symbolTable.lineCount() > before.symbols) return "symbol " + lastLine(ws.symbolTable);
    if (ws.dataStack.lineCount() == 0) return "Data Stack empty";
    return "Data Stack top " + lastLine(ws.dataStack);
}

// The fields not set here keep their defaults. undo relies on this to turn a changed node back
// into an open leaf from its symbol, parent and depth.
TreeNode openLeaf(std::string symbol, int parent, int depth) {
    TreeNode leaf;
    leaf.symbol = std::move(symbol);
    leaf.parent = parent;
    leaf.depth = depth;
    return leaf;
}

bool isParseButton(Button button) { return button == Button::Parse || button == Button::Compile; }

// A QuadFile press that compiled rather than wrote: a failed compilation leaves every pane empty,
// a failed write leaves the panes it could not write.
bool quadFileCompiled(const Workspace& ws, Outcome outcome) {
    if (outcome == Outcome::Succeeded) return true;
    return outcome == Outcome::Failed && ws.quads.lineCount() == 0 &&
           ws.integerMemory.lineCount() == 0 && ws.stringMemory.lineCount() == 0;
}

}  // namespace

TreeUndo ParseTree::follow(const Workspace& ws, Button button, Outcome outcome) {
    TreeUndo change;
    change.progressWas = progress_;
    change.nodeCount = nodeCount();
    // Any new run, a scan's too, ends the run the tree was of; Parse and Compile grow a new one.
    bool newRun = outcome == Outcome::Started ||
                  (button == Button::QuadFile &&
                   (quadFileCompiled(ws, outcome) || outcome == Outcome::Stopped));
    // Such a press leaves replaced null and changedNode at -1, so linesMade reports no lines for
    // it and undo finds no node to reopen.
    if (!newRun && (!isParseButton(button) || nodes_.empty() || progress_.ended)) return change;
    if (newRun) {
        change.replaced =
            std::make_unique<ReplacedTree>(ReplacedTree{std::move(nodes_), std::move(open_)});
        // A moved-from vector has an unspecified content, so both are cleared before the new run
        // fills them.
        nodes_.clear();
        open_.clear();
        progress_ = {};
        if (isParseButton(button))
            startRun(ws, button);
        else if (outcome == Outcome::Stopped)
            progress_.lastPress =
                "QuadFile stopped its compilation where it would have gone round for ever; "
                "its tree is not drawn";
        else if (button == Button::QuadFile)
            progress_.lastPress =
                "QuadFile compiled the whole program in one press; press Compile "
                "to see its tree grow";
        return change;
    }
    step(ws, button, outcome, change);
    return change;
}

void ParseTree::startRun(const Workspace& ws, Button button) {
    nodes_.push_back(openLeaf("PROGRAM", -1, 0));
    // "_endfile" gets no node, so open_ is one shorter than the Parse Stack; step counts on that
    // difference.
    open_.push_back(0);
    progress_.presses = 1;
    progress_.lastNode = 0;
    noteToken(ws);
    progress_.lastPress =
        std::string(button == Button::Parse ? "started a parse" : "started a compilation") +
        ": the stack holds _endfile and PROGRAM; read " + quotedInput(progress_.lexeme);
}

void ParseTree::step(const Workspace& ws, Button button, Outcome outcome, TreeUndo& change) {
    ++progress_.presses;
    // The successful last press changes no node: changedNode stays -1, and lastNode points to the
    // root.
    if (outcome == Outcome::Succeeded || open_.empty()) {
        progress_.ended = true;
        progress_.lastNode = 0;
        progress_.lastPress = button == Button::Parse ? "reached _endfile: Parse Successful"
                                                      : "reached _endfile: Compile Successful";
        return;
    }
    int top = open_.back();
    open_.pop_back();
    change.changedNode = top;
    progress_.lastNode = top;
    TreeNode& n = nodes_[static_cast<std::size_t>(top)];
    n.press = progress_.presses;
    bool failed = outcome == Outcome::Failed;
    progress_.ended = failed;

    if (n.symbol == "Epsilon") {
        n.state = NodeState::Done;
        progress_.lastPress = "removed Epsilon: the empty production ends";
        return;
    }
    switch (symbolKind(n.symbol)) {
    case SymbolKind::Nonterminal: {
        // The lines pushed in the nonterminal's place are its production, first symbol on top.
        int lines = ws.parseStack.lineCount();
        // With the old top popped, the stack is the open leaves, "_endfile" and the new lines. If
        // PROGRAM, the only leaf, gives way to three symbols, the stack has 4 lines and pushed is
        // 4 - 0 - 1 = 3.
        int pushed = lines - static_cast<int>(open_.size()) - 1;
        std::string terminal = tokenClassOf(ws);  // an expansion reads no token
        int firstChild = nodeCount();
        int depth = n.depth + 1;
        n.state = NodeState::Expanded;
        n.firstChild = firstChild;
        n.childCount = pushed;
        std::string rightSide;
        for (int i = 0; i < pushed; ++i) {
            // Read from the top line down, so the children are stored in the production's order.
            std::string symbol = *ws.parseStack.lineAt(lines - 1 - i);
            rightSide += ' ';
            rightSide += symbol;
            nodes_.push_back(openLeaf(std::move(symbol), top, depth));
        }
        // Pushed last to first, so that the first child ends at back(): children 4, 5 and 6 go in
        // as 6, 5, 4.
        for (int i = pushed - 1; i >= 0; --i) open_.push_back(firstChild + i);
        const TreeNode& expanded = node(top);  // n went with the move of nodes_
        // rightSide has a blank before each symbol, hence the one in these literals. production
        // stays 0 here, and nodeLine then prints the child's symbol instead of a number.
        if (pushed == 1 && (rightSide == " error" || rightSide == " range_error")) {
            progress_.lastPress =
                expanded.symbol + " ->" + rightSide + " (no production for " + terminal + ")";
        } else {
            int production = productionFor(expanded.symbol, terminal);
            nodes_[static_cast<std::size_t>(top)].production = production;
            progress_.lastPress = expanded.symbol + " ->" + rightSide + " (production " +
                                  std::to_string(production) + ")";
        }
        break;
    }
    case SymbolKind::Action:
        n.state = NodeState::Done;
        // actionEffect compares the panes with the counts of the press before, so it must run
        // before progress_.quads and progress_.symbols are updated below.
        progress_.lastPress =
            "ran " + n.symbol + ": " +
            (failed ? ws.hidden.lastFailure->message : actionEffect(ws, progress_));
        break;
    case SymbolKind::LiteralTerminal:
    case SymbolKind::TokenClass:
        n.state = failed ? NodeState::Mismatched : NodeState::Matched;
        // The token comes from progress_, noted at an earlier press, because after a match the
        // workspace is already at the next token.
        n.text = progress_.lexeme;
        n.start = progress_.tokenStart;
        n.end = progress_.tokenEnd;
        if (failed) {
            progress_.lastPress = ws.hidden.lastFailure->message + ": " + n.symbol +
                                  " does not match " + quotedInput(n.text);
        } else {
            progress_.lastPress = "matched " + quotedInput(n.text);
            if (symbolKind(n.symbol) == SymbolKind::TokenClass)
                progress_.lastPress += " as " + n.symbol;
            // Comes after the node took its text and range, since it overwrites them in progress_
            // with the next token's. After a mismatch the token stays as it was.
            noteToken(ws);
        }
        break;
    }
    progress_.quads = ws.quads.lineCount();
    progress_.symbols = ws.symbolTable.lineCount();
}

void ParseTree::noteToken(const Workspace& ws) {
    progress_.lexeme = ws.lexeme.shownText();
    progress_.tokenStart = ws.hidden.tokenStart;
    // A token accepted on the character after it gives that character back to the next token.
    int end =
        ws.registers.pushbackPending ? ws.hidden.lastCharPosition : ws.hidden.lastCharPosition + 1;
    // The end is exclusive, at most the text's length and never before the start. For a token from
    // 10 with lastCharPosition 13, the range is [10, 13) with a pushback pending and [10, 14)
    // without.
    progress_.tokenEnd = std::max(ws.hidden.tokenStart, std::min(end, ws.source.textLength()));
}

void ParseTree::undo(TreeUndo change) {
    if (change.replaced) {
        nodes_ = std::move(change.replaced->nodes);
        open_ = std::move(change.replaced->open);
    } else {
        // Each node a press adds is also an open leaf on top, so both lists lose the same number:
        // going from 8 nodes back to 5 drops three leaves. open_ is cut first because the number
        // is taken from nodes_ before it shrinks.
        open_.resize(open_.size() - (nodes_.size() - static_cast<std::size_t>(change.nodeCount)));
        nodes_.resize(static_cast<std::size_t>(change.nodeCount));
        if (change.changedNode >= 0) {
            TreeNode& n = nodes_[static_cast<std::size_t>(change.changedNode)];
            n = openLeaf(std::move(n.symbol), n.parent, n.depth);
            // The changed node was the top before the press, so it goes back on only after its
            // children are gone.
            open_.push_back(change.changedNode);
        }
    }
    progress_ = std::move(change.progressWas);
}

std::string nodeLine(const ParseTree& tree, int index) {
    const TreeNode& n = tree.node(index);
    // Epsilon is settled before the switch, as are the two error symbols below, so these lines
    // never show a production or a token.
    if (n.symbol == "Epsilon") return n.state == NodeState::Done ? "Epsilon done" : n.symbol;
    if (n.symbol == "error" || n.symbol == "range_error") return n.symbol;
    switch (n.state) {
    case NodeState::Open: return n.symbol;
    case NodeState::Expanded:
        return n.symbol + ' ' +
               (n.production > 0 ? std::to_string(n.production) : tree.node(n.firstChild).symbol);
    case NodeState::Matched: return n.symbol + " = " + n.text;
    case NodeState::Mismatched: return n.symbol + " != " + n.text;
    case NodeState::Done: break;
    }
    return n.symbol + " done";
}

// The open leaves are the last lines in preorder: the run expands and matches leftmost first,
// so every node after the top of the stack is a leaf still open. The node that a press changed
// was that top, and is now the last line before the open leaves.
int ParseTree::lastNodeLine() const {
    if (progress_.lastNode <= 0) return progress_.lastNode;  // the root, or no tree
    return nodeCount() - openCount() - 1;
}

TreeLinesSplice ParseTree::linesMade(const TreeUndo& change) const {
    // A new run replaces every old line, none if there was no tree, with the whole new tree.
    if (change.replaced)
        return {0, static_cast<int>(change.replaced->nodes.size()), treeLines(*this)};
    if (change.changedNode < 0) return {};
    const TreeNode& n = node(change.changedNode);
    TreeLinesSplice lines{lastNodeLine(), 1, {{n.depth, nodeLine(*this, change.changedNode)}}};
    // Nodes from change.nodeCount on are the children this press added. They follow their parent
    // directly in preorder, so one splice covers them all.
    for (int child = change.nodeCount; child < nodeCount(); ++child)
        lines.inserted.push_back({n.depth + 1, nodeLine(*this, child)});
    return lines;
}

std::vector<TreeLine> treeLines(const ParseTree& tree) {
    std::vector<TreeLine> lines;
    lines.reserve(static_cast<std::size_t>(tree.nodeCount()));
    // Indices in nodes_ follow the order of expansion, not of printing, so the lines are gathered
    // by a preorder walk.
    preorder(tree, [&](int index) {
        lines.push_back({tree.node(index).depth, nodeLine(tree, index)});
    });
    return lines;
}

std::string indented(const TreeLine& line) {
    return std::string(static_cast<std::size_t>(2 * line.depth), ' ') + line.text;
}
