#pragma once
// What a press does, as the one line of words that answers "what will the next press do?":
// a student's answer and the press's own are equal exactly when the student was right. The
// front ends build a student's answer with the functions below, never by hand.
//   Scan:              "token CLASS TEXT"  (the class accepted and the Lexeme field's text)
//   Parse and Compile: "start", "end", "epsilon", "expand P" ("expand error" when the cell is
//                      empty: no production; "expand range_error"), "match", "fail";
//   an action:         "quad OP A B C" (the first quad it emits), else "symbol NAME" (the
//                      first symbol it enters), else "top LINE" (the Data Stack's top line it
//                      leaves, "top" when it leaves the stack empty), or "fail MESSAGE";
//   the Run window:    "prints TEXT" (a line feed written ^J) or "stores VALUE in CELL".

#include <optional>
#include <string>
#include <string_view>

#include "press_record.h"
#include "quad_run.h"

// The kinds of question, by what the student is asked to give.
enum class QuestionKind {
    Token,   // Scan: a class and a text
    Step,    // Parse, Compile: start, end, epsilon, expand (a production), match or fail
    Action,  // Compile with an action on top: its quad, symbol or Data Stack top, or failure
    Quad,    // the Run window: what the quad prints or stores
};

inline constexpr std::string_view StartAnswer = "start";
inline constexpr std::string_view EndAnswer = "end";
inline constexpr std::string_view EpsilonAnswer = "epsilon";
inline constexpr std::string_view MatchAnswer = "match";
inline constexpr std::string_view FailAnswer = "fail";
inline constexpr std::string_view NoProductionAnswer = "expand error";

std::string tokenAnswer(std::string_view tokenClass, std::string_view text);
std::string expandAnswer(int production);
std::string quadAnswer(std::string_view op, int first, int second, int third);
std::string symbolAnswer(std::string_view name);
std::string dataStackTopAnswer(std::string_view line);  // empty: the stack is left empty
std::string failAnswer(std::string_view message);
std::string printsAnswer(std::string_view text);
std::string storesAnswer(int value, int cell);

// The press that `record` records, with `after` the workspace as it left it: its kind of
// question and its answer. Nothing for a press that is no question (QuadFile, a whole
// compilation in one press).
struct PressAnswer {
    QuestionKind kind;
    std::string answer;
};
std::optional<PressAnswer> answerOfPress(const PressRecord& record, const Workspace& after);

// What the run's next quad will do, found by running it on a copy of the machine: nothing when
// the run is not ready or the quad neither prints nor stores (a jump, readln, end, a fault).
std::optional<std::string> nextQuadAnswer(const QuadRun& run);
