// quillonc tree: presses Parse (or Compile) until the run ends and prints the parse tree that
// the run built, one node a line in preorder, or as a Graphviz digraph.

#include <ostream>

#include "arguments.h"
#include "commands.h"
#include "compile_report.h"
#include "grammar_tables.h"
#include "loop_guard.h"
#include "run_recording.h"
#include "session.h"

namespace {

constexpr OptionRule TreeOptions[] = {{"--compile", ""}, {"--dot", ""}};

void writeText(std::ostream& out, const ParseTree& tree, const std::string& ending) {
    for (const TreeLine& line : treeLines(tree)) out << indented(line) << '\n';
    out << "== " << ending << '\n';
}

// Control bytes go in as ^@ ... ^_ and ^?, as messages show them: Graphviz would copy them into
// its SVG, where XML forbids them, and it turns 127 into bytes that are not UTF-8.
std::string dotQuoted(const std::string& text) {
    std::string result = "\"";
    for (char c : text) {
        auto code = static_cast<unsigned char>(c);
        if (code < 32 || code == 127) {
            result += '^';
            c = code == 127 ? '?' : static_cast<char>(code + 64);  // ^\ as well: escaped below
        }
        if (c == '"' || c == '\\') result += '\\';
        result += c;
    }
    return result + '"';
}

const char* dotShape(const TreeNode& n) {
    if (n.symbol == "Epsilon") return "plaintext";
    switch (symbolKind(n.symbol)) {
    case SymbolKind::Nonterminal: return "ellipse";
    case SymbolKind::Action: return "note";
    case SymbolKind::LiteralTerminal:
    case SymbolKind::TokenClass: break;
    }
    return "box";
}

void writeDot(std::ostream& out, const ParseTree& tree, const std::string& ending) {
    out << "digraph parse_tree {\n"
        << "  charset=\"latin1\";\n"
        << "  label=" << dotQuoted(ending) << ";\n"
        << "  labelloc=b;\n"
        << "  ordering=out;\n";
    preorder(tree, [&](int index) {
        const TreeNode& n = tree.node(index);
        out << "  n" << index << " [shape=" << dotShape(n)
            << (n.state == NodeState::Open ? ", style=dashed" : "")
            << ", label=" << dotQuoted(nodeLine(tree, index)) << "];\n";
        if (n.parent >= 0) out << "  n" << n.parent << " -> n" << index << ";\n";
    });
    out << "}\n";
}

}  // namespace

int treeCommand(const Arguments& args, std::ostream& out, std::ostream& err) {
    std::string error;
    std::optional<CommandLine> line = parseCommandLine(args, TreeOptions, error);
    if (line && line->help) {
        out << TreeUsage;
        return 0;
    }
    if (line) error = operandCountError(*line, 1, "tree needs a SOURCE");
    if (!error.empty()) return usageError(err, error);

    const std::string& sourcePath = line->operands[0];
    std::unique_ptr<Session> session = openSource(err, sourcePath);
    if (!session) return ExitUsage;
    Button button = line->has("--compile") ? Button::Compile : Button::Parse;
    auto write = line->has("--dot") ? writeDot : writeText;
    LoopGuard guard(true);
    RunRecording recording(session->ws, session->boxes,
                           {.keepsPresses = false, .followsTree = true});
    const ParseTree& tree = recording.tree();
    for (long presses = 1;; ++presses) {
        if (guard.check(session->ws)) {
            write(out, tree, "step limit");
            return ExitStepLimit;
        }
        session->boxes.shown.clear();
        press(session->ws, button);
        if (runEnded(session->ws, button)) {
            std::string box = session->boxes.shown.empty() ? "" : session->boxes.shown.back().text;
            write(out, tree, box + " after " + std::to_string(presses) + " presses");
            return out ? 0 : ExitFailed;  // a failed write: the caller says so
        }
        if (presses == LoopGuard::MaxPresses) {
            write(out, tree, "step limit");
            return ExitStepLimit;
        }
    }
}
