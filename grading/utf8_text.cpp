/*
 * Makes control codes printable first, then writes each byte as UTF-8.
 */
#include "utf8_text.h"

#include "latin1_text.h"
#include "quoted_input.h"

std::string utf8Text(std::string_view latin1) {
    std::string text;
    for (char c : printableText(latin1, HighBytes::Kept)) putLatin1(text, c);
    return text;
}
