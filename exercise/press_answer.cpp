/*
 * Puts a press or a quad into one line of words. The small builders fix the wording, and
 * answerOfPress and nextQuadAnswer use the same wording for what really happens. Answers are
 * compared as plain strings, so a changed blank or word in one place makes right answers wrong.
 */
#include "press_answer.h"

#include "numbers.h"

namespace {

// The Quads pane's "N: OP A B C" and the Symbol Table's "ADDRESS: NAME", after the number.
std::string afterNumber(const std::string& line) {
    // Only the first ": " is cut at, so "12: + 1 2 3" gives "+ 1 2 3" and any later colon stays in
    // the text.
    std::size_t colon = line.find(": ");
    return colon == std::string::npos ? line : line.substr(colon + 2);
}

std::optional<PressAnswer> actionAnswer(const PressRecord& record, const Workspace& after) {
    // Tested first, so an action that emitted a quad and then failed answers with its failure. The
    // message comes from the workspace, which must still be as this press left it.
    if (record.outcome == Outcome::Failed)
        return PressAnswer{QuestionKind::Action, failAnswer(after.hidden.lastFailure->message)};
    // The count before the press is also the index of the first new line: with 4 lines before,
    // lineAt(4) is the first quad emitted.
    int quadsBefore = LinesBefore(record, QuadsPane, after.quads).count();
    if (after.quads.lineCount() > quadsBefore)
        return PressAnswer{QuestionKind::Action,
                           "quad " + afterNumber(*after.quads.lineAt(quadsBefore))};
    int symbolsBefore = LinesBefore(record, SymbolTablePane, after.symbolTable).count();
    if (after.symbolTable.lineCount() > symbolsBefore)
        return PressAnswer{QuestionKind::Action,
                           symbolAnswer(afterNumber(*after.symbolTable.lineAt(symbolsBefore)))};
    return PressAnswer{QuestionKind::Action, dataStackTopAnswer(topText(after.dataStack))};
}

// What a quad tried aside writes; it never reads, as readln is not tried.
struct WrittenText final : QuadIo {
    std::string text;
    std::optional<std::string> readLine() override { return std::nullopt; }
    void write(std::string_view written) override { text += written; }
};

}  // namespace

std::string tokenAnswer(std::string_view tokenClass, std::string_view text) {
    return "token " + std::string(tokenClass) + ' ' + std::string(text);
}

std::string expandAnswer(int production) { return "expand " + decimalText(production); }

std::string quadAnswer(std::string_view op, int first, int second, int third) {
    return "quad " + std::string(op) + ' ' + decimalText(first) + ' ' + decimalText(second) + ' ' +
           decimalText(third);
}

std::string symbolAnswer(std::string_view name) { return "symbol " + std::string(name); }

// An empty line gives the bare word, with no blank after it that would spoil the comparison.
std::string dataStackTopAnswer(std::string_view line) {
    return line.empty() ? "top" : "top " + std::string(line);
}

std::string failAnswer(std::string_view message) { return "fail " + std::string(message); }

std::string printsAnswer(std::string_view text) {
    std::string answer = "prints ";
    // Keeps the answer on one line: an a and a line feed become "prints a^J".
    for (char c : text) answer += c == '\n' ? std::string("^J") : std::string(1, c);
    return answer;
}

std::string storesAnswer(int value, int cell) {
    return "stores " + decimalText(value) + " in " + decimalText(cell);
}

std::optional<PressAnswer> answerOfPress(const PressRecord& record, const Workspace& after) {
    const std::string& kind = record.explanation.kind;
    // The button settles Scan and QuadFile before the wording of the explanation is looked at.
    if (record.button == Button::Scan)
        return PressAnswer{QuestionKind::Token,
                           tokenAnswer(after.registers.lastTokenClass, after.lexeme.lexemeText())};
    if (record.button == Button::QuadFile || kind == "compile all") return std::nullopt;
    if (kind.starts_with("run ")) return actionAnswer(record, after);
    // "expand NT by P" asks for P; "match X" and "fail X" for the word, X being on top.
    if (kind.starts_with("expand "))
        return PressAnswer{QuestionKind::Step, "expand " + kind.substr(kind.rfind(' ') + 1)};
    // The first word alone is the answer, so "match X" gives "match". A kind without a blank, such
    // as "start", is taken whole, because substr stops at the end.
    return PressAnswer{QuestionKind::Step, kind.substr(0, kind.find(' '))};
}

std::optional<std::string> nextQuadAnswer(const QuadRun& run) {
    if (run.state() != QuadRun::State::Ready) return std::nullopt;
    const std::vector<Quad>& quads = run.program().quads;
    // A negative index turns into a huge one here, so the size test refuses both ends.
    auto next = static_cast<std::size_t>(run.next());
    if (next >= quads.size() || quads[next].op == QuadOperator::Readln) return std::nullopt;
    // The quad runs on a copy, so the real machine and its output stay untouched.
    QuadMachine aside = run.machine();
    WrittenText io;
    QuadStep step = aside.step(io);
    if (step.outcome != QuadStep::Ran) return std::nullopt;
    // Printing is looked at before storing, and a quad that writes an empty text falls through to
    // the next test.
    if (!io.text.empty()) return printsAnswer(io.text);
    if (step.effect == QuadStep::Stored) return storesAnswer(step.after, step.cell);
    return std::nullopt;
}
