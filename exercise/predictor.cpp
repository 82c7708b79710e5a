/*
 * Finds out what the next press will do by really making it on the workspace, reading the answer
 * from its record, and going back. The record stays ahead in the history, so a later look or the
 * press itself can go Forward over it. The history's position therefore decides which press is
 * meant, and answered_ remembers by number and button what was answered first.
 */
#include "predictor.h"

#include "session.h"
#include "source_reader.h"

Predictor::Predictor(Workspace& ws, RunRecording& recording, AskRule rule,
                     const Breakpoints& points, HeldBoxes* held)
    : ws_(ws), recording_(recording), rule_(rule), points_(points), held_(held) {}

// Presses dropped from the history still count: 3 dropped and 5 done make the next one number 9.
long Predictor::nextPress() const {
    const History& history = recording_.history();
    return static_cast<long>(history.dropped().count + history.done()) + 1;
}

// Records from done() on are presses taken back. The first serves only if the same button made it.
bool Predictor::recordAhead(Button button) const {
    const History& history = recording_.history();
    return history.done() < history.records().size() &&
           history.records()[history.done()].button == button;
}

std::optional<Question> Predictor::ahead(Button button) {
    long number = nextPress();
    // The before values must be read now, as the press changes the workspace. The after values are
    // filled in below.
    StepSpan span{pendingStep(ws_, button), ws_.quads.lineCount(), 0, nextReadPosition(ws_), 0};
    if (held_) held_->held = true;
    if (recordAhead(button))
        recording_.forward();
    else
        ::press(ws_, button);
    if (held_) held_->held = false;
    const History& history = recording_.history();
    const PressRecord& made = history.records()[history.done() - 1];
    // A press that started a run has its quads counted from zero, whatever the pane held before.
    if (made.outcome == Outcome::Started) span.quadsBefore = 0;
    span.quadsAfter = ws_.quads.lineCount();
    span.readAfter = nextReadPosition(ws_);
    std::optional<Question> question;
    std::optional<PressAnswer> answer = answerOfPress(made, ws_);
    if (answer) {
        // The source is fetched only for the one rule that calls lineOf.
        std::string text = rule_.when == AskWhen::Breakpoints ? sourceText(ws_.source) : "";
        auto lineOf = [&text](int position) { return lineColumnOf(text, position).line; };
        if (asks(rule_, points_, {number, made, ws_, span}, lineOf))
            question =
                Question{number, button, answer->kind, std::move(answer->answer), made.explanation};
    }
    // Comes last, since the answer and the rule need the workspace as the press left it.
    recording_.back();
    return question;
}

std::optional<Question> Predictor::question(Button button) {
    if (answered_.contains({nextPress(), button})) return std::nullopt;
    return ahead(button);
}

std::optional<Verdict> Predictor::judge(Button button, const std::string& answer) {
    std::optional<Question> question = ahead(button);
    if (!question) return std::nullopt;
    bool right = answer == question->expected;
    // try_emplace leaves an earlier answer alone and returns false, so a second try is judged but
    // not counted.
    bool counted =
        answered_.try_emplace({question->press, button}, GivenAnswer{answer, right}).second;
    return Verdict{std::move(*question), right, counted};
}

Outcome Predictor::press(Button button) {
    if (!recordAhead(button)) return ::press(ws_, button);
    recording_.forward();
    const History& history = recording_.history();
    const PressRecord& made = history.records()[history.done() - 1];
    for (const ShownBox& box : made.boxes)
        ws_.boxes.showBox(box.text, box.title, box.icon, box.buttons, box.detail);
    return made.outcome;
}

Score Predictor::score(Button button) const {
    Score score;
    for (const auto& [press, given] : answered_) {
        if (press.second != button) continue;
        ++score.asked;
        if (given.right) ++score.right;
    }
    return score;
}

std::string Predictor::scoreText(Button button) const {
    Score s = score(button);
    return std::string(buttonName(button).caption) + ": " + std::to_string(s.right) + " of " +
           std::to_string(s.asked);
}
