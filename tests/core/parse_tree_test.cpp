// The parse tree as the presses build it: over generated programs, its matched leaves are the
// program's tokens and its productions, expanded again, give the run's Parse Stacks; taking
// the presses back gives every earlier tree; quillonc tree's arguments and --dot.

#include <gtest/gtest.h>

#include <random>
#include <sstream>

#include "commands.h"
#include "fakes.h"
#include "grammar_tables.h"
#include "parse_tree.h"
#include "run_recording.h"
#include "session.h"
#include "test_files.h"

namespace {

// A random derivation from PROGRAM by the parse table's productions, written as tokens.
class ProgramGenerator {
public:
    explicit ProgramGenerator(unsigned seed) : random_(seed) {}

    std::vector<std::string> tokens() {
        std::vector<std::string> out;
        derive("PROGRAM", 0, out);
        return out;
    }

private:
    static constexpr int DeepEnough = 6;

    void derive(std::string_view symbol, int depth, std::vector<std::string>& out) {
        switch (symbolKind(symbol)) {
        case SymbolKind::Action: return;
        case SymbolKind::LiteralTerminal: out.emplace_back(symbol); return;
        case SymbolKind::TokenClass: out.push_back(tokenOf(symbol)); return;
        case SymbolKind::Nonterminal: break;
        }
        if (symbol == "Epsilon") return;
        std::istringstream words{std::string(Productions[choose(symbol, depth)])};
        for (std::string word; words >> word;) derive(word, depth + 1, out);
    }

    // Any production of the row; deep down the one with the fewest nonterminals, so it ends.
    std::size_t choose(std::string_view nonterminal, int depth) {
        const ParseTableRow& row =
            ParseTable[static_cast<std::size_t>(nonterminalIndex(nonterminal))];
        std::vector<std::size_t> choices;
        for (std::uint8_t p : row)
            if (p != 0 && std::find(choices.begin(), choices.end(), p) == choices.end())
                choices.push_back(p);
        if (depth < DeepEnough) return choices[random_() % choices.size()];
        auto nonterminals = [](std::size_t p) {
            std::istringstream words{std::string(Productions[p])};
            int count = 0;
            for (std::string word; words >> word;)
                count += symbolKind(word) == SymbolKind::Nonterminal && word != "Epsilon";
            return count;
        };
        return *std::min_element(choices.begin(), choices.end(), [&](std::size_t a, std::size_t b) {
            return nonterminals(a) < nonterminals(b);
        });
    }

    std::string tokenOf(std::string_view tokenClass) {
        static const char* const names[] = {"a", "b", "cnt", "x1"};
        static const char* const relops[] = {"<", "<=", "=", "<>", ">", ">="};
        if (tokenClass == "_identifier") return names[random_() % std::size(names)];
        if (tokenClass == "_number") return std::to_string(random_() % 1000);
        if (tokenClass == "_relop") return relops[random_() % std::size(relops)];
        return "'hi'";
    }

    std::mt19937 random_;
};

// The tokens with blanks, line breaks and now and then a comment between them, which a press
// passes over together with the token it reads.
std::string joined(const std::vector<std::string>& tokens, unsigned seed) {
    std::string text;
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        text += tokens[i] + (text.size() % 60 > 50 ? "\r\n" : " ");
        if ((i + seed) % 7 == 0) text += "{ note } ";
    }
    return text;
}

struct FollowedRun {
    ParseTree tree;
    std::vector<std::vector<std::string>> stacks;  // the Parse Stack after each press
    std::vector<TreeUndo> changes;                 // one per press
    std::vector<std::vector<TreeNode>> trees;      // the nodes after each press
    Outcome last = Outcome::Started;
};

std::vector<TreeNode> nodesOf(const ParseTree& tree) {
    std::vector<TreeNode> nodes;
    nodes.reserve(static_cast<std::size_t>(tree.nodeCount()));
    for (int i = 0; i < tree.nodeCount(); ++i) nodes.push_back(tree.node(i));
    return nodes;
}

void pressToTheEnd(Session& s, Button button, FollowedRun& run) {
    do {
        run.last = press(s.ws, button);
        run.changes.push_back(run.tree.follow(s.ws, button, run.last));
        run.stacks.push_back(linesOf(s.ws.parseStack));
        run.trees.push_back(nodesOf(run.tree));
    } while (!runEnded(s.ws, button));
}

std::vector<int> leavesLeftToRight(const ParseTree& tree) {
    std::vector<int> leaves, pending{0};
    while (!pending.empty()) {
        int index = pending.back();
        pending.pop_back();
        const TreeNode& n = tree.node(index);
        if (n.childCount == 0) leaves.push_back(index);
        for (int i = n.childCount - 1; i >= 0; --i) pending.push_back(n.firstChild + i);
    }
    return leaves;
}

}  // namespace

TEST(ParseTree, FollowsGeneratedRunsToTheirTokensAndStacks) {
    int succeeded = 0;
    for (unsigned seed = 1; seed <= 150; ++seed) {
        std::vector<std::string> tokens = ProgramGenerator(seed).tokens();
        std::string text = joined(tokens, seed);
        for (Button button : {Button::Parse, Button::Compile}) {
            SCOPED_TRACE("seed " + std::to_string(seed) +
                         (button == Button::Parse ? " parse: " : " compile: ") + text);
            Session s(text);
            FollowedRun run;
            pressToTheEnd(s, button, run);
            const ParseTree& tree = run.tree;
            ASSERT_GT(tree.nodeCount(), 0);

            // The matched leaves, left to right, are the program's tokens, each at its place.
            std::vector<std::string> matched;
            for (int leaf : leavesLeftToRight(tree)) {
                const TreeNode& n = tree.node(leaf);
                if (n.state != NodeState::Matched) continue;
                matched.push_back(n.text);
                EXPECT_EQ(text.substr(static_cast<std::size_t>(n.start),
                                      static_cast<std::size_t>(n.end - n.start)),
                          n.text);
            }
            ASSERT_LE(matched.size(), tokens.size());
            EXPECT_EQ(matched,
                      std::vector<std::string>(tokens.begin(),
                                               tokens.begin() + static_cast<long>(matched.size())));
            if (run.last == Outcome::Succeeded) {
                EXPECT_EQ(matched, tokens);
                succeeded += button == Button::Parse;
            }

            // Each press's node, expanded again, gives the Parse Stack after that press.
            std::vector<int> nodeOfPress(run.stacks.size() + 1, -1);
            for (int i = 0; i < tree.nodeCount(); ++i)
                if (tree.node(i).press > 0) {
                    ASSERT_EQ(nodeOfPress[static_cast<std::size_t>(tree.node(i).press)], -1);
                    nodeOfPress[static_cast<std::size_t>(tree.node(i).press)] = i;
                }
            std::vector<std::string> stack{"_endfile", "PROGRAM"};
            EXPECT_EQ(run.stacks[0], stack);
            for (std::size_t p = 2; p <= run.stacks.size(); ++p) {
                stack.pop_back();
                if (int index = nodeOfPress[p]; index >= 0) {
                    const TreeNode& n = tree.node(index);
                    if (n.state == NodeState::Expanded)
                        for (int c = n.childCount - 1; c >= 0; --c)
                            stack.push_back(tree.node(n.firstChild + c).symbol);
                }
                bool failedPress = p == run.stacks.size() && run.last == Outcome::Failed;
                if (!failedPress) {
                    ASSERT_EQ(run.stacks[p - 1], stack) << "after press " << p;
                }
            }
        }
    }
    EXPECT_GT(succeeded, 20);  // the generator mostly writes programs that parse
}

TEST(ParseTree, TakingPressesBackGivesEveryEarlierTree) {
    std::string text = readFile(std::string(QUILLON_SOURCE_DIR) + "/examples/demo.qls");
    Session s(text);
    FollowedRun run;
    pressToTheEnd(s, Button::Parse, run);    // a whole parse, then a compilation replacing it,
    pressToTheEnd(s, Button::Compile, run);  // then a press that leaves the tree alone
    run.last = press(s.ws, Button::Scan);
    run.changes.push_back(run.tree.follow(s.ws, Button::Scan, run.last));
    run.trees.push_back(nodesOf(run.tree));
    for (std::size_t i = run.changes.size(); i-- > 0;) {
        ASSERT_EQ(nodesOf(run.tree), run.trees[i]) << "before taking back press " << i + 1;
        run.tree.undo(std::move(run.changes[i]));
    }
    EXPECT_EQ(run.tree.nodeCount(), 0);
    EXPECT_EQ(run.tree.progress(), TreeProgress{});
}

// Back and Forward in a row, as First and Run to End make them, with nothing in between: the
// tree follows each move while the workspace is as that move left it.
TEST(RunRecording, TheTreeFollowsEveryMoveAsItIsMade) {
    Session s(readFile(std::string(QUILLON_SOURCE_DIR) + "/examples/demo.qls"));
    RunRecording recording(s.ws, s.boxes, {.followsTree = true});
    const ParseTree& tree = recording.tree();
    std::vector<std::vector<TreeLine>> after{treeLines(tree)};
    for (int n = 0; n < 200; ++n) {
        press(s.ws, Button::Compile);
        after.push_back(treeLines(tree));
    }
    while (recording.history().done() > 50) recording.back();
    EXPECT_EQ(treeLines(tree), after[50]);
    while (recording.forward()) {}
    EXPECT_EQ(treeLines(tree), after[200]);
    while (recording.back()) {}
    EXPECT_EQ(tree.nodeCount(), 0);
    for (int n = 1; n <= 120; ++n) recording.forward();
    EXPECT_EQ(treeLines(tree), after[120]);
}

TEST(ParseTree, SaysWhatEachPressDid) {
    Session s(readFile(std::string(QUILLON_SOURCE_DIR) + "/examples/demo.qls"));
    ParseTree tree;
    std::vector<std::string> said;
    do {
        Outcome outcome = press(s.ws, Button::Compile);
        tree.follow(s.ws, Button::Compile, outcome);
        said.push_back(tree.progress().lastPress);
    } while (!runEnded(s.ws, Button::Compile));
    auto saidOnce = [&](const std::string& line) {
        return std::count(said.begin(), said.end(), line) >= 1;
    };
    EXPECT_EQ(said.front(),
              "started a compilation: the stack holds _endfile and PROGRAM; read \"program\"");
    EXPECT_TRUE(saidOnce("DECLS -> CONST_SEC VAR_SEC (production 3)"));
    EXPECT_TRUE(saidOnce("matched \";\""));
    EXPECT_TRUE(saidOnce("matched \"demo\" as _identifier"));
    EXPECT_TRUE(saidOnce("ran {mathquad}: quad 8 + 2 11 12"));
    EXPECT_TRUE(saidOnce("removed Epsilon: the empty production ends"));
    EXPECT_EQ(said.back(), "reached _endfile: Compile Successful");
}

TEST(TreeCommand, Arguments) {
    struct Case {
        Arguments args;
        int status;
        const char* out;
        const char* err;
    };
    std::string demo = std::string(QUILLON_SOURCE_DIR) + "/examples/demo.qls";
    const Case cases[] = {
        {{"--help"}, 0, TreeUsage, ""},
        {{demo, "--help"}, 0, TreeUsage, ""},
        {{}, ExitUsage, "", "quillonc: tree needs a SOURCE\n"},
        {{demo, "--each"}, ExitUsage, "", "quillonc: unknown option '--each'\n"},
        {{demo, "x.qls"}, ExitUsage, "", "quillonc: unexpected argument 'x.qls'\n"},
        {{"/nonexistent/x.qls"}, ExitUsage, "", "quillonc: cannot read /nonexistent/x.qls: "},
    };
    for (const Case& c : cases) {
        std::ostringstream out, err;
        EXPECT_EQ(treeCommand(c.args, out, err), c.status);
        EXPECT_EQ(out.str(), c.out);
        EXPECT_TRUE(err.str().starts_with(c.err)) << err.str();
    }
    std::ostringstream before, after, err;
    treeCommand({"--compile", demo}, before, err);
    treeCommand({demo, "--compile"}, after, err);
    EXPECT_EQ(before.str(), after.str());  // options stand anywhere after the command word
}

// Graphviz must accept the digraph and make well-formed XML of it, also from a string holding
// control bytes (a label gets ^?) and Latin-1 letters (kept, as the digraph declares).
TEST(TreeCommand, DotAcceptsTheDigraph) {
    if (std::system("command -v dot >/dev/null 2>&1") != 0) GTEST_SKIP() << "no dot";
    bool checksXml = std::system("command -v python3 >/dev/null 2>&1") == 0;
    TempDir dir;
    writeFile(dir.path / "bytes.qls", "program p; begin writeln('a\x7f\x01\x1c\\\xe9\"') end.");
    const std::string sources[] = {
        std::string(QUILLON_SOURCE_DIR) + "/examples/demo.qls",
        std::string(QUILLON_SOURCE_DIR) + "/tests/golden/tree_missing_period.qls",
        (dir.path / "bytes.qls").string()};
    for (const std::string& source : sources) {
        std::ostringstream out, err;
        ASSERT_EQ(treeCommand({source, "--dot", "--compile"}, out, err), 0);
        EXPECT_TRUE(out.str().starts_with("digraph "));
        writeFile(dir.path / "tree.dot", out.str());
        std::string svg = (dir.path / "tree.svg").string();
        std::string command = "dot -Tsvg " + (dir.path / "tree.dot").string() + " -o " + svg;
        EXPECT_EQ(std::system((command + " 2>&1").c_str()), 0) << source;
        if (!checksXml) continue;
        command =
            "python3 -c 'import sys, xml.etree.ElementTree as x; x.parse(sys.argv[1])' " + svg;
        EXPECT_EQ(std::system(command.c_str()), 0) << source << " gave an SVG that is not XML";
    }
    std::ostringstream out, err;
    treeCommand({sources[2], "--dot"}, out, err);
    EXPECT_NE(out.str().find("label=\"_string = 'a^?  \\\\\xe9\\\"'\""), std::string::npos)
        << out.str();
}

// Another button's new run ends the tree's run; a QuadFile press that writes a finished
// compilation (or fails to) leaves the tree alone.
TEST(ParseTree, OtherRunsEndTheTree) {
    Session s(readFile(std::string(QUILLON_SOURCE_DIR) + "/examples/demo.qls"));
    ParseTree tree;
    auto pressed = [&](Button button, int times) {
        for (int i = 0; i < times; ++i) tree.follow(s.ws, button, press(s.ws, button));
        return tree.nodeCount();
    };
    EXPECT_EQ(pressed(Button::Parse, 5), 9);
    EXPECT_EQ(pressed(Button::Scan, 1), 0);  // a new scan
    EXPECT_EQ(pressed(Button::Parse, 5), 9);
    EXPECT_EQ(pressed(Button::Compile, 2), 10);  // a new compilation replaced the parse
    EXPECT_EQ(pressed(Button::QuadFile, 1), 0);  // the whole compilation in one press
    EXPECT_EQ(
        tree.progress().lastPress,
        "QuadFile compiled the whole program in one press; press Compile to see its tree grow");
    do tree.follow(s.ws, Button::Compile, press(s.ws, Button::Compile));
    while (!runEnded(s.ws, Button::Compile));
    int grown = tree.nodeCount();
    EXPECT_EQ(pressed(Button::QuadFile, 1), grown);  // the finished compilation, not written
    EXPECT_EQ(s.boxes.shown.back().text, "Save source file first");

    // One that goes round for ever is stopped, and its tree is not the one before.
    Session round("program p; begin writeln('{'}) ; writeln ('");
    ParseTree roundTree;
    for (int i = 0; i < 5; ++i)
        roundTree.follow(round.ws, Button::Parse, press(round.ws, Button::Parse));
    roundTree.follow(round.ws, Button::QuadFile, press(round.ws, Button::QuadFile));
    EXPECT_EQ(roundTree.nodeCount(), 0);
    EXPECT_EQ(roundTree.progress().lastPress,
              "QuadFile stopped its compilation where it would have gone round for ever; its tree "
              "is not drawn");
}
