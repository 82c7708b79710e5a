/*
 * Writes numbers as the decimal text of pane lines and reads them back.
 */
#include "numbers.h"

#include <charconv>

std::string decimalText(int value) {
    char buffer[16];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

std::int16_t numberFromText(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && text[i] == ' ') ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    if (i == text.size()) return 0;
    long long magnitude = 0;
    for (; i < text.size(); ++i) {
        char c = text[i];
        if (c < '0' || c > '9') return 0;
        magnitude = magnitude * 10 + (c - '0');
        // Checked after each digit, so a long run of digits ends here before it could overflow
        // magnitude.
        if (magnitude > 2147483647LL) return 0;
    }
    long long value = negative ? -magnitude : magnitude;
    // Keeps the low 16 bits as a signed value: 40000 becomes -25536 and -32769 becomes 32767.
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(value & 0xFFFF));
}
