#pragma once
// Reading a quad file from the disk with bounds: a plain file only (a pipe, a device or a
// directory could block or never end), at most MaxQuadFileBytes, no line longer than
// MaxQuadFileLine. What lies past a bound is refused with a clear reason, not read.

#include <string>
#include <variant>

inline constexpr std::size_t MaxQuadFileBytes = 4 << 20;  // far above any compiled program
inline constexpr std::size_t MaxQuadFileLine = 1000;      // bytes, line end aside

struct QuadFileUnreadable {
    std::string reason;  // the file cannot be read at all
};

struct QuadFileTooBig {
    int line;  // 0: the whole file
    std::string reason;
};

std::variant<std::string, QuadFileUnreadable, QuadFileTooBig> readQuadFile(const std::string& path);
