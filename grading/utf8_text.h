#pragma once
// Text for the XML and JSON formats: each byte is the Latin-1 character of its code, written
// in UTF-8, and control codes are written ^X as messages write them, so that any output a
// program made is a valid string of those formats.

#include <string>
#include <string_view>

std::string utf8Text(std::string_view latin1);
