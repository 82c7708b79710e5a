#pragma once
// Letter case of ASCII letters only: source text and file names are bytes, and a byte above
// 127 is no letter to the scanner, so it must not change with the locale.

#include <string>

inline std::string asciiLowerCase(std::string text) {
    for (char& c : text)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return text;
}

inline std::string asciiUpperCase(std::string text) {
    for (char& c : text)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return text;
}
