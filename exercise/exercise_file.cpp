/*
 * Converts exercises between memory and versioned JSON, and derives the identity by which an
 * answers file names its exercise. settingsJson is the shared core: exerciseJson adds title and
 * version to it for the file, while exerciseIdentity hashes it alone. Reading goes through
 * exerciseFrom, which checks each field and brings the program's line breaks to CR LF. The
 * question points it reads reach the debugger's Breakpoints through setQuestionPoints.
 */
#include "exercise_file.h"

#include <cstdint>
#include <cstdio>

#include "grammar_tables.h"
#include "json_fields.h"
#include "source_file.h"
#include "whole_file.h"

using nlohmann::json;

namespace {

constexpr std::size_t MaxExerciseBytes = 256 << 10;
constexpr std::size_t MaxTitleLength = 200;
constexpr std::size_t MaxPoints = 10000;  // of each kind
constexpr long MaxEvery = 1'000'000;

// ORDER BUTTONS: the buttons an exercise may name; QuadFile asks nothing
constexpr std::string_view ButtonWords[] = {"scan", "parse", "compile"};
// The position is the meaning: settingsJson writes index 1 for an exam and exerciseFrom tests for
// index 1.
constexpr std::string_view ModeWords[] = {"practice", "exam"};

// A lone LF or CR is a line break as in a source file, which holds CR LF.
std::string withCrLf(std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Steps over the CR of a CR LF pair so that the pair gives one break, not two: "a", CR LF,
        // "b", LF, "c" comes out with two CR LF breaks.
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        if (text[i] == '\r' || text[i] == '\n')
            out += "\r\n";
        else
            out += text[i];
    }
    return out;
}

// The fields that make the exercise what it is: all but the title and the version.
json settingsJson(const Exercise& exercise) {
    // Keys, words and values here all feed exerciseIdentity, so changing any of them gives
    // existing exercises a new identity that saved answers no longer match. The order of insertion
    // does not matter, as nlohmann::json sorts object keys.
    json settings = {
        {"button", ButtonWords[static_cast<std::size_t>(exercise.button)]},
        {"mode", ModeWords[exercise.exam ? 1 : 0]},
        {"ask", AskWhenNames[static_cast<std::size_t>(exercise.ask.when)]},
        {"program", utf8FromLatin1(exercise.program)},
    };
    // Written only when in use, so a leftover value for another way of asking does not alter the
    // identity.
    if (exercise.ask.when == AskWhen::OneInN) settings["every"] = exercise.ask.every;
    if (exercise.ask.when == AskWhen::Breakpoints) {
        const QuestionPoints& points = exercise.points;
        settings["points"] = {{"lines", points.lines},
                              {"productions", points.productions},
                              {"actions", points.actions},
                              {"quads", points.quads}};
    }
    return settings;
}

// A missing list gives an empty set, and duplicates collapse: [5, 5, 2] becomes {2, 5}.
template <class Number>
std::set<Number> numbers(const Fields& points, std::string_view name, long least, long most) {
    std::set<Number> set;
    if (!points.has(name)) return set;
    const json& list = points.array(name, MaxPoints);
    for (std::size_t i = 0; i < list.size(); ++i) {
        // Fields checks named members, so each bare number is wrapped in an object of one member
        // to get the same range check and an error naming the entry.
        json entry = {{"n", list[i]}};
        Fields one(entry, "the \"points\" " + std::string(name) + " entry " +
                              std::to_string(i + 1) + "'s");
        set.insert(static_cast<Number>(one.number("n", least, most)));
    }
    return set;
}

QuestionPoints pointsFrom(const Fields& fields) {
    Fields points(fields.field("points"), "the \"points\"");
    QuestionPoints read;
    read.lines = numbers<int>(points, "lines", 1, static_cast<long>(MaxSourceLength));
    read.productions = numbers<int>(points, "productions", 1, ProductionCount);
    read.quads = numbers<int>(points, "quads", 0, 32767);
    if (points.has("actions")) {
        // The views in words point into these strings, so known must outlive them unchanged. word
        // returns an index that serves for both vectors.
        std::vector<std::string> known = actionSymbols();
        std::vector<std::string_view> words(known.begin(), known.end());
        const json& list = points.array("actions", MaxPoints);
        for (std::size_t i = 0; i < list.size(); ++i) {
            json entry = {{"action", list[i]}};
            Fields one(entry, "the \"points\" actions entry " + std::to_string(i + 1) + "'s");
            read.actions.insert(known[one.word("action", words)]);
        }
    }
    return read;
}

Exercise exerciseFrom(const std::string& text) {
    json object = fileObject(text, "quillon_exercise", ExerciseVersion, "an exercise file");
    Fields fields(object, "the exercise's");
    Exercise exercise;
    exercise.title = fields.text("title", MaxTitleLength);
    // The word's index is cast straight to the enum, so ButtonWords must keep the order of Button,
    // as AskWhenNames must that of AskWhen.
    exercise.button = static_cast<Button>(fields.word("button", ButtonWords));
    exercise.exam = fields.word("mode", ModeWords) == 1;
    exercise.ask.when = static_cast<AskWhen>(fields.word("ask", AskWhenNames));
    if (exercise.ask.when == AskWhen::OneInN)
        exercise.ask.every = static_cast<int>(fields.number("every", 1, MaxEvery));
    if (exercise.ask.when == AskWhen::Breakpoints) exercise.points = pointsFrom(fields);
    exercise.program = withCrLf(fields.text("program", 2 * MaxSourceLength, true));
    // Checked after withCrLf because that can lengthen the text: a program of exactly
    // MaxSourceLength characters with one lone LF ends up one over.
    if (exercise.program.size() > MaxSourceLength)
        fields.bad("program", "is longer than " + std::to_string(MaxSourceLength) +
                                  " characters (a line break counts two)");
    if (exercise.program.find('\x1a') != std::string::npos)
        fields.bad("program", "holds the control code 26, which ends a source");
    return exercise;
}

}  // namespace

std::string exerciseIdentity(const Exercise& exercise) {
    // FNV-1a: an identity that tells exercises apart, not a seal against forgery.
    std::uint64_t hash = 14695981039346656037ULL;
    // Hashes the compact dump, so neither the file's indentation nor a new title changes the
    // identity.
    for (char c : settingsJson(exercise).dump()) {
        // Without the cast, bytes from 128 up would be sign-extended where char is signed, and the
        // identity would differ between platforms.
        hash ^= static_cast<unsigned char>(c);
        hash *= 1099511628211ULL;
    }
    // 16 digits and the terminating null; leading zeros are kept, so a hash of 255 gives
    // 00000000000000ff.
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
    return text;
}

void setQuestionPoints(const QuestionPoints& points, Breakpoints& breakpoints) {
    // Must come first: toggleLine flips a line, so one that was already set would be switched off
    // below. The set holds each line once, so none is flipped twice.
    breakpoints.clear();
    for (int line : points.lines) breakpoints.toggleLine(line);
    for (int production : points.productions) breakpoints.setProduction(production, true);
    for (const std::string& action : points.actions) breakpoints.setAction(action, true);
    breakpoints.setQuads(points.quads);
}

std::string exerciseJson(const Exercise& exercise) {
    json object = settingsJson(exercise);
    object["quillon_exercise"] = ExerciseVersion;
    object["title"] = utf8FromLatin1(exercise.title);
    return object.dump(2) + '\n';
}

std::optional<Exercise> parseExercise(const std::string& text, std::string& error) {
    return readOrSayWhy<Exercise>(error, [&text] { return exerciseFrom(text); });
}

std::optional<Exercise> readExerciseFile(const std::string& path, std::string& error) {
    return readOrSayWhy<Exercise>(
        error, [&path] { return exerciseFrom(boundedFileText(path, MaxExerciseBytes)); });
}

std::string writeExerciseFile(const std::string& path, const Exercise& exercise) {
    return writeFileWhole(path, exerciseJson(exercise));
}
