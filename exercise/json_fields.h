#pragma once
// Reading the exercise and answers files as if hostile: the file bounded before it is parsed,
// each field of an object taken by name with its type and bounds checked, and a bad file named
// by its first bad field in plain words (thrown as BadFile, caught where the file is read).
// Texts are Latin-1 inside, as sources are, and UTF-8 in the file.

#include <nlohmann/json.hpp>

#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>

struct BadFile : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// What `read` gives, or nothing with error saying why the file is bad.
template <class Value, class Read>
std::optional<Value> readOrSayWhy(std::string& error, Read read) {
    try {
        return read();
    } catch (const BadFile& bad) {
        error = bad.what();
    }
    return std::nullopt;
}

// The file's bytes, when it is a regular file of at most maxBytes.
std::string boundedFileText(const std::string& path, std::size_t maxBytes);

// The text's top object, whose field `versionField` holds `version`; `what` names the kind of
// file in a message ("an exercise file").
nlohmann::json fileObject(const std::string& text, std::string_view versionField, int version,
                          std::string_view what);

// A field of an object, by name: `where` says whose in a message ("answer 3's").
class Fields {
public:
    Fields(const nlohmann::json& object, std::string where);

    const nlohmann::json& field(std::string_view name) const;  // present, or BadFile
    bool has(std::string_view name) const { return object_.contains(name); }
    // A text of at most maxLength Latin-1 characters, with no control codes unless lines.
    std::string text(std::string_view name, std::size_t maxLength, bool lines = false) const;
    long number(std::string_view name, long least, long most) const;
    bool flag(std::string_view name) const;
    // One of the words, as its index.
    std::size_t word(std::string_view name, std::span<const std::string_view> words) const;
    const nlohmann::json& array(std::string_view name, std::size_t maxCount) const;
    [[noreturn]] void bad(std::string_view name, const std::string& why) const;

private:
    const nlohmann::json& object_;
    std::string where_;
};

std::string utf8FromLatin1(std::string_view text);
