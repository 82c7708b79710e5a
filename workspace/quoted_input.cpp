/*
 * Makes input bytes printable for messages, cutting long text and adding quotes on request.
 */
#include "quoted_input.h"

std::string printableText(std::string_view text, HighBytes high) {
    static constexpr char Hex[] = "0123456789ABCDEF";
    std::string shown;
    for (char c : text) {
        // Where char is signed, codes from 128 up would be negative and pass for control codes.
        auto code = static_cast<unsigned char>(c);
        if (code < 32) {
            shown += '^';
            // Code 9 becomes ^I, as 9 + 64 is 'I'.
            shown += static_cast<char>(code + 64);
        } else if (code == 127) {
            shown += "^?";
        } else if (code >= 128 && high == HighBytes::Escaped) {
            shown += "\\x";
            shown += Hex[code >> 4];
            shown += Hex[code & 15];
        } else {
            shown += c;
        }
    }
    return shown;
}

std::string shownInput(std::string_view text, HighBytes high) {
    // The cut counts input bytes, before escapes lengthen them.
    std::string shown = printableText(text.substr(0, QuotedBytes), high);
    if (text.size() > QuotedBytes) shown += "...";
    return shown;
}

std::string quotedInput(std::string_view text, char quote) {
    return quote + shownInput(text) + quote;
}
