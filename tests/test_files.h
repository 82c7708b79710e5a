#pragma once
// Files for tests: the stored goldens, whole-file reads and writes, a path quoted for the shell,
// and a temporary directory that is removed with its contents.

#include <stdlib.h>  // mkdtemp

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

inline std::string goldenPath(const std::string& name) {
    return std::string(QUILLON_SOURCE_DIR) + "/tests/golden/" + name;
}

inline std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

inline void writeFile(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

// A path as one word of a shell command, whatever folder it names ("a b", "it's").
inline std::string shellQuoted(const std::string& path) {
    std::string quoted = "'";
    for (char c : path) {
        if (c == '\'')
            quoted += "'\\''";  // end the quote, an escaped quote, quote again
        else
            quoted += c;
    }
    return quoted + "'";
}

struct TempDir {
    TempDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "quillon-XXXXXX").string();
        path = mkdtemp(pattern.data());
    }
    ~TempDir() { std::filesystem::remove_all(path); }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    std::filesystem::path path;
};
