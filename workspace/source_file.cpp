#include "source_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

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

// Why a file of this kind is no source file to open; nothing for a regular file.
std::string notRegularReason(mode_t mode) {
    if (S_ISREG(mode)) return {};
    if (S_ISDIR(mode)) return "it is a directory, not a file";
    if (S_ISFIFO(mode)) return "it is a named pipe, not a regular file";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "it is a device, not a regular file";
    return "it is not a regular file";
}

SourceFileText failed(std::string reason) {
    SourceFileText result;
    result.error = std::move(reason);
    return result;
}

SourceFileText readOpenFile(const File& file) {
    SourceFileText result;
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

}  // namespace

SourceFileText readSourceFile(const std::string& path) {
    errno = 0;
    File file(std::fopen(path.c_str(), "rb"));
    if (!file) return failed(systemReason());
    return readOpenFile(file);
}

// The kind is checked before the open, which could wait for a pipe's writer or set a device
// going, and again on the file opened, in case the name changed hands in between.
SourceFileText readRegularSourceFile(const std::string& path) {
    struct stat named {};
    if (::stat(path.c_str(), &named) != 0) return failed(systemReason());
    if (std::string reason = notRegularReason(named.st_mode); !reason.empty())
        return failed(reason);
    int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return failed(systemReason());
    struct stat opened {};
    std::string reason =
        ::fstat(fd, &opened) != 0 ? systemReason() : notRegularReason(opened.st_mode);
    if (!reason.empty()) {
        ::close(fd);
        return failed(reason);
    }
    File file(::fdopen(fd, "rb"));
    if (!file) {
        reason = systemReason();
        ::close(fd);
        return failed(reason);
    }
    return readOpenFile(file);
}

std::string writeSourceFile(const std::string& path, const std::string& text) {
    return writeFileWhole(path, std::string_view(text).substr(0, MaxSourceLength));
}

std::string fileNameOf(const std::string& path) {
    std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}
