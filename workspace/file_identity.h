#pragma once
// What a path names on the disk, as far as writing a file beside another needs to know.

#include <string>

// Both paths name the same existing file, by any links or spellings.
bool isSameFile(const std::string& first, const std::string& second);

// What the path names, following links: a pipe or a device is Other.
enum class FileKind { Missing, Regular, Directory, Other };
FileKind fileKind(const std::string& path);
