#pragma once
// Source files: one byte per character, at most 4999 characters, a Ctrl-Z ends the text on
// reading. Line breaks come back as CR LF whether the file has CR LF, a lone LF or a lone CR,
// so files written on Linux open as lines.

#include <string>

inline constexpr std::size_t MaxSourceLength = 4999;

struct SourceFileText {
    bool ok = false;
    std::string text;             // line breaks as CR LF
    bool truncated = false;       // the file went on past the 4999 characters read
    bool textAfterCtrlZ = false;  // a Ctrl-Z ended the text with more bytes behind it
    std::string error;            // the system's reason when !ok
};

SourceFileText readSourceFile(const std::string& path);  // a pipe too, read to its end
// The window's Open: a pipe, a device or a directory is refused with the reason, at once.
SourceFileText readRegularSourceFile(const std::string& path);

// Writes the bytes as they are, whole or not at all. Empty result: written; otherwise the reason.
std::string writeSourceFile(const std::string& path, const std::string& text);

// The file's name without its folders: pages and exports are shared, and the folders are the
// user's own.
std::string fileNameOf(const std::string& path);
