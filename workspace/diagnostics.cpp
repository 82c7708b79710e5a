/*
 * Puts what a run reports into the words a student reads, and turns a source position into a line
 * and a column. A report whose found text is set is worded as a parse error, from its expected
 * terminals; any other is worded from its message and the name at fault. The detailed and the
 * one-line forms share the parse error wording, and the detailed one adds the place and the
 * examples.
 */
#include "diagnostics.h"

namespace {

constexpr std::size_t WarningsShown = 10;  // more would not fit a box; the editor marks them all

std::string placeText(const LineColumn& place) {
    return "line " + std::to_string(place.line) + ", column " + std::to_string(place.column);
}

std::string withHint(std::string text, const std::string& hint) {
    if (!hint.empty()) text += " " + hint;
    return text;
}

// The found text doubles as the flag, so a parse error must fill it even when semicolonMissing is
// set and the wording leaves it out.
bool isParseError(const FailureReport& report) { return !report.found.empty(); }

// The token classes as a student names them; every other terminal is its own text, quoted.
struct ClassWords {
    std::string_view tokenClass, words, examples;
};
// clang-format off
constexpr ClassWords TokenClassWords[] = {
    {"_identifier", "a name",                ""},
    {"_number",     "a number",              ""},
    {"_string",     "a string",              ""},
    {"_relop",      "a relational operator", " (=, <, >, <=, >=, <>)"},
};
// clang-format on

std::string terminalInWords(const std::string& terminal, bool examples) {
    for (const ClassWords& c : TokenClassWords)
        if (c.tokenClass == terminal)
            return std::string(c.words) + std::string(examples ? c.examples : "");
    return quotedInput(terminal);
}

// A parse error after its place: what could have come and what came, or the missing ";".
std::string parseErrorText(const FailureReport& report, bool examples) {
    if (report.semicolonMissing)
        return "missing \";\" at the end of line " + std::to_string(report.place.line);
    std::vector<std::string> words;
    for (const std::string& terminal : report.expected)
        words.push_back(terminalInWords(terminal, examples));
    return "expected " + listOfAlternatives(words) + ", found " + report.found;
}

}  // namespace

LineColumn lineColumnAt(const SourcePane& source, int position) {
    LineColumn place;
    // A position past the end gives the place just after the last character.
    for (int i = 0, n = source.textLength(); i < position && i < n; ++i) {
        if (source.isLineBreakAt(i)) {
            ++place.line;
            place.column = 1;
            ++i;
        } else {
            ++place.column;
        }
    }
    return place;
}

std::string failureDetail(const FailureReport& report) {
    if (isParseError(report)) {
        std::string place = placeText(report.place);
        // The place opens the sentence here, while elsewhere it stands in the middle.
        place[0] = 'L';
        return withHint(place + ": " + parseErrorText(report, true) + ".", report.hint);
    }
    std::string text = report.message;
    if (!report.name.empty()) text += " " + report.name;
    return withHint(text + " at " + placeText(report.place) + ".", report.hint);
}

std::string failureSummary(const FailureReport& report) {
    std::string text = report.message;
    if (isParseError(report))
        text += ": " + parseErrorText(report, false);
    else if (!report.name.empty())
        text += " " + report.name;
    // The text has no full stop of its own yet, so one goes in before the hint; without a hint the
    // line ends bare.
    if (!report.hint.empty()) text += ". " + report.hint;
    return text;
}

std::string warningsDetail(const std::vector<Warning>& warnings) {
    std::string text;
    for (std::size_t i = 0; i < warnings.size() && i < WarningsShown; ++i) {
        if (i > 0) text += '\n';
        text += "Warning at " + placeText(warnings[i].place) + ": " + warnings[i].text + ".";
    }
    // Twelve warnings give ten lines and then "... and 2 more".
    if (warnings.size() > WarningsShown)
        text += "\n... and " + std::to_string(warnings.size() - WarningsShown) +
                " more, marked in the editor.";
    return text;
}

std::string listOfAlternatives(const std::vector<std::string>& items) {
    std::string text;
    for (std::size_t i = 0; i < items.size(); ++i) {
        // Three items read "a, b or c", two "a or b"; a single item stands alone.
        if (i > 0) text += i + 1 == items.size() ? " or " : ", ";
        text += items[i];
    }
    return text;
}
