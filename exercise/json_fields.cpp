/*
 * Turns the text of a JSON file into checked C++ values. The bytes come from boundedFileText,
 * fileObject parses them and settles the version, and a Fields over the resulting object, or over
 * one nested in it, then hands out a field at a time. A check made here that fails throws BadFile
 * with the reason, which readOrSayWhy turns into a message. Fields keeps only a reference to its
 * object, so the parsed JSON must outlive it.
 */
#include "json_fields.h"

#include <fstream>
#include <iterator>

#include "file_identity.h"
#include "numbers.h"

using nlohmann::json;

namespace {

// The text as Latin-1, or nothing when a character is past code 255 or the UTF-8 is broken.
std::optional<std::string> latin1FromUtf8(std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        auto byte = static_cast<unsigned char>(text[i]);
        if (byte < 0x80) {
            out += static_cast<char>(byte);
            continue;
        }
        // Codes 128 to 255 take two bytes in UTF-8, led by C2 or C3. C0 and C1 would be overlong
        // forms, and C4 upwards leads past 255. The last test keeps the read of the next byte
        // inside the text.
        if ((byte & 0xE0) != 0xC0 || byte < 0xC2 || byte > 0xC3 || i + 1 == text.size())
            return std::nullopt;
        auto next = static_cast<unsigned char>(text[++i]);
        if ((next & 0xC0) != 0x80) return std::nullopt;
        // The low five bits of the lead and the low six of the next byte make the code: C3 A9
        // gives 3 << 6 | 29 hex, which is E9.
        out += static_cast<char>(((byte & 0x1F) << 6) | (next & 0x3F));
    }
    return out;
}

std::string quotedName(std::string_view name) { return "\"" + std::string(name) + "\""; }

}  // namespace

std::string utf8FromLatin1(std::string_view text) {
    std::string out;
    for (char c : text) {
        auto code = static_cast<unsigned char>(c);
        if (code < 0x80) {
            out += c;
        } else {
            // The reverse of latin1FromUtf8: E9 is split into its top two bits (C3) and its low
            // six (A9).
            out += static_cast<char>(0xC0 | (code >> 6));
            out += static_cast<char>(0x80 | (code & 0x3F));
        }
    }
    return out;
}

std::string boundedFileText(const std::string& path, std::size_t maxBytes) {
    if (fileKind(path) != FileKind::Regular)
        throw BadFile(fileKind(path) == FileKind::Missing ? "there is no such file"
                                                          : "it is not a regular file");
    std::ifstream in(path, std::ios::binary);
    if (!in) throw BadFile("it cannot be read");
    // One byte past the limit is asked for, so an oversized file shows itself without being read
    // to its end: with a limit of 10, a count of 11 means too large.
    std::string text(maxBytes + 1, '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    // A file shorter than the buffer sets the end and fail bits, which is the normal case here, so
    // only bad() counts as an error.
    if (in.bad()) throw BadFile("it cannot be read");
    text.resize(static_cast<std::size_t>(in.gcount()));
    if (text.size() > maxBytes)
        throw BadFile("it is larger than " + std::to_string(maxBytes) + " bytes");
    return text;
}

json fileObject(const std::string& text, std::string_view versionField, int version,
                std::string_view what) {
    json object;
    try {
        object = json::parse(text);
    } catch (const json::parse_error& e) {
        // The library's message opens with a bracketed identifier. What follows the bracket and
        // its blank is kept.
        std::string why = e.what();
        throw BadFile("it is not JSON: " + why.substr(why.find(']') + 2));
    }
    if (!object.is_object() || !object.contains(versionField))
        throw BadFile("it is not " + std::string(what) + " (no " + quotedName(versionField) +
                      " field)");
    // The non-const [] would add a null for a missing key, so the contains test above has to come
    // first.
    const json& given = object[std::string(versionField)];
    // 1.0 is refused as well, since it parses as a floating number. The value can be of any type
    // and length, so the message quotes at most 20 characters of it.
    if (!given.is_number_integer() || given.get<long>() != version)
        throw BadFile("it is of version " + given.dump().substr(0, 20) +
                      ", and this program reads version " + decimalText(version));
    return object;
}

Fields::Fields(const json& object, std::string where) : object_(object), where_(std::move(where)) {
    // The message uses where_ because the parameter has been moved from by now.
    if (!object.is_object()) throw BadFile(where_ + " is not an object");
}

// Never returns, which is why callers use the value straight after a failed test's call. With
// where_ "answer 3's", a missing x reads: answer 3's field "x" is missing.
void Fields::bad(std::string_view name, const std::string& why) const {
    throw BadFile(where_ + " field " + quotedName(name) + " " + why);
}

const json& Fields::field(std::string_view name) const {
    auto found = object_.find(name);
    if (found == object_.end()) bad(name, "is missing");
    return *found;
}

std::string Fields::text(std::string_view name, std::size_t maxLength, bool lines) const {
    const json& value = field(name);
    if (!value.is_string()) bad(name, "is not a text");
    // Decoded before it is measured, so that maxLength counts characters: an accented letter is
    // one, though two bytes in the file.
    std::optional<std::string> text = latin1FromUtf8(value.get_ref<const std::string&>());
    if (!text) bad(name, "holds a character past the 256 of Latin-1");
    if (text->size() > maxLength)
        bad(name, "is longer than " + std::to_string(maxLength) + " characters");
    for (char c : *text) {
        auto code = static_cast<unsigned char>(c);
        // Code 0 is refused even when line breaks are allowed.
        if ((code < 32 || code == 127) && !(lines && (c == '\n' || c == '\r' || c == '\t')))
            bad(name, "holds the control code " + std::to_string(code));
    }
    return *text;
}

// The parser stores a whole number of zero or more as unsigned, so 5 takes the unsigned branch and
// -5 the signed one. The upper bound is tested before the conversion to long, because 2^63 would
// turn negative.
long Fields::number(std::string_view name, long least, long most) const {
    const json& value = field(name);
    if (!value.is_number_integer()) bad(name, "is not a whole number");
    // A number past the largest long comes as an unsigned one.
    bool within = value.is_number_unsigned()
                      ? value.get<unsigned long>() <= static_cast<unsigned long>(most) &&
                            value.get<long>() >= least
                      : value.get<long>() >= least && value.get<long>() <= most;
    if (!within) bad(name, "is not from " + std::to_string(least) + " to " + std::to_string(most));
    return value.get<long>();
}

bool Fields::flag(std::string_view name) const {
    const json& value = field(name);
    if (!value.is_boolean()) bad(name, "is not true or false");
    return value.get<bool>();
}

std::size_t Fields::word(std::string_view name, std::span<const std::string_view> words) const {
    const json& value = field(name);
    if (value.is_string())
        for (std::size_t i = 0; i < words.size(); ++i)
            if (value.get_ref<const std::string&>() == words[i]) return i;
    // Reached by a value that is not a string as well as by an unknown word. Three words are
    // listed as "a", "b" or "c".
    std::string listed;
    for (std::size_t i = 0; i < words.size(); ++i)
        listed += (i == 0 ? "" : i + 1 == words.size() ? " or " : ", ") + quotedName(words[i]);
    bad(name, "is not " + listed);
}

// Bounds only the number of entries. Their types are left for the caller to check.
const json& Fields::array(std::string_view name, std::size_t maxCount) const {
    const json& value = field(name);
    if (!value.is_array()) bad(name, "is not a list");
    if (value.size() > maxCount)
        bad(name, "holds more than " + std::to_string(maxCount) + " entries");
    return value;
}
