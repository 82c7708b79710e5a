#include "source_file.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

#include "whole_file.h"

namespace {

constexpr int CtrlZ = 26;

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

std::string systemReason() { return std::strerror(errno); }

}  // namespace

SourceFileText readSourceFile(const std::string& path) {
    SourceFileText result;
    errno = 0;
    File file(std::fopen(path.c_str(), "rb"));
    if (!file) {
        result.error = systemReason();
        return result;
    }
    std::size_t count = 0;
    bool afterCr = false;
    int c = 0;
    while (count < MaxSourceLength && (c = std::fgetc(file.get())) != EOF && c != CtrlZ) {
        ++count;
        if (c == '\n') {
            if (!afterCr) result.text += "\r\n";
            afterCr = false;
        } else if (c == '\r') {
            result.text += "\r\n";
            afterCr = true;
        } else {
            result.text.push_back(static_cast<char>(c));
            afterCr = false;
        }
    }
    if (c == CtrlZ) result.textAfterCtrlZ = std::fgetc(file.get()) != EOF;
    if (count == MaxSourceLength) {
        int next = std::fgetc(file.get());
        // A LF right after the cut CR belongs to that line break, not to the text beyond.
        if (next == '\n' && afterCr) next = std::fgetc(file.get());
        result.truncated = next != EOF && next != CtrlZ;
        if (next == CtrlZ) result.textAfterCtrlZ = std::fgetc(file.get()) != EOF;
    }
    if (std::ferror(file.get())) {
        result.error = systemReason();
        result.text.clear();
        return result;
    }
    result.ok = true;
    return result;
}

std::string writeSourceFile(const std::string& path, const std::string& text) {
    return writeFileWhole(path, std::string_view(text).substr(0, MaxSourceLength));
}

std::string fileNameOf(const std::string& path) {
    std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}
