#pragma once
// What a path names on the disk, as far as writing a file beside another needs to know.

#include <string>

// Both paths name the same existing file, by any links or spellings.
bool isSameFile(const std::string& first, const std::string& second);

// The path names a plain file (not a pipe, a device or a directory), following links.
bool isRegularFile(const std::string& path);
