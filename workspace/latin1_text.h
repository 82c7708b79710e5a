#pragma once
// The system's bytes are the Latin-1 characters of their codes; pages and reports are UTF-8.

#include <string>

// Appends the character of c's code, in UTF-8: one byte below 128, two from 128 up.
inline void putLatin1(std::string& out, char c) {
    auto code = static_cast<unsigned char>(c);
    if (code < 0x80) {
        out += c;
        return;
    }
    out += static_cast<char>(0xC0 | (code >> 6));
    out += static_cast<char>(0x80 | (code & 0x3F));
}
