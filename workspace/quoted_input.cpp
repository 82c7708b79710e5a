#include "quoted_input.h"

namespace {

void appendShown(std::string& out, unsigned char c) {
    if (c < 32) {
        out += '^';
        out += static_cast<char>('@' + c);
    } else if (c == 127) {
        out += "^?";
    } else if (c >= 128) {
        constexpr const char* Hex = "0123456789ABCDEF";
        out += "\\x";
        out += Hex[c >> 4];
        out += Hex[c & 15];
    } else {
        out += static_cast<char>(c);
    }
}

}  // namespace

std::string shownInput(std::string_view text) {
    std::string out;
    for (char c : text.substr(0, MaxQuotedBytes)) appendShown(out, static_cast<unsigned char>(c));
    if (text.size() > MaxQuotedBytes) out += "...";
    return out;
}

std::string quotedInput(std::string_view text) {
    std::string out = "'";
    for (char c : text.substr(0, MaxQuotedBytes)) appendShown(out, static_cast<unsigned char>(c));
    out += '\'';
    if (text.size() > MaxQuotedBytes) out += "...";
    return out;
}
