#include "quoted_input.h"

namespace {

constexpr std::size_t QuotedBytes = 60;

}  // namespace

std::string shownInput(std::string_view text) {
    static constexpr char Hex[] = "0123456789ABCDEF";
    std::string shown;
    for (std::size_t i = 0; i < text.size() && i < QuotedBytes; ++i) {
        auto code = static_cast<unsigned char>(text[i]);
        if (code < 32) {
            shown += '^';
            shown += static_cast<char>(code + 64);
        } else if (code == 127) {
            shown += "^?";
        } else if (code >= 128) {
            shown += "\\x";
            shown += Hex[code >> 4];
            shown += Hex[code & 15];
        } else {
            shown += static_cast<char>(code);
        }
    }
    if (text.size() > QuotedBytes) shown += "...";
    return shown;
}

std::string quotedInput(std::string_view text, char quote) {
    return quote + shownInput(text) + quote;
}
