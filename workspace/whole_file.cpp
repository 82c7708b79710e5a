#include "whole_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstring>
#include <vector>

namespace {

std::string systemReason() { return std::strerror(errno); }

std::string directoryOf(const std::string& path) {
    std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// The file that a chain of symbolic links ends at, which need not exist yet.
bool resolveLinks(std::string& path, std::string& reason) {
    for (int hops = 0; hops < 40; ++hops) {
        struct stat info {};
        if (::lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return true;
        std::vector<char> target(PATH_MAX);
        ssize_t length = ::readlink(path.c_str(), target.data(), target.size());
        if (length < 0) {
            reason = systemReason();
            return false;
        }
        std::string next(target.data(), static_cast<std::size_t>(length));
        if (!next.starts_with('/')) next = directoryOf(path).append("/").append(next);
        path = std::move(next);
    }
    reason = std::strerror(ELOOP);
    return false;
}

bool writeAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

mode_t newFileMode() {
    mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

// Empty when the file that `path` leads to may be replaced: `target` is that file, links
// followed, missing or a regular file this process may write; `mode` the mode the new one takes.
std::string targetRefusal(const std::string& path, std::string& target, mode_t& mode) {
    target = path;
    std::string reason;
    if (!resolveLinks(target, reason)) return reason;
    mode = newFileMode();
    struct stat info {};
    if (::stat(target.c_str(), &info) != 0) return errno == ENOENT ? "" : systemReason();
    if (!S_ISREG(info.st_mode)) return "it is not a regular file";
    int probe = ::open(target.c_str(), O_WRONLY | O_CLOEXEC);
    if (probe < 0) return systemReason();
    ::close(probe);
    mode = info.st_mode & 07777;
    return {};
}

}  // namespace

std::string writeFileWhole(const std::string& path, std::string_view bytes) {
    std::string target;
    mode_t mode = 0;
    std::string reason = targetRefusal(path, target, mode);
    if (!reason.empty()) return reason;

    std::string directory = directoryOf(target);
    std::string temporary = directory + "/.quillon-XXXXXX";
    int fd = ::mkstemp(temporary.data());
    if (fd < 0) return systemReason();
    bool written = ::fchmod(fd, mode) == 0 && writeAll(fd, bytes) && ::fsync(fd) == 0;
    if (!written) reason = systemReason();
    if (::close(fd) != 0 && written) {
        written = false;
        reason = systemReason();
    }
    if (written && ::rename(temporary.c_str(), target.c_str()) != 0) {
        written = false;
        reason = systemReason();
    }
    if (!written) {
        ::unlink(temporary.c_str());
        return reason;
    }
    // The rename is durable only once the directory's entry is on the disk too.
    int dir = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return {};
}

std::string wholeWriteRefusal(const std::string& path) {
    std::string target;
    mode_t mode = 0;
    std::string reason = targetRefusal(path, target, mode);
    if (!reason.empty()) return reason;
    // The temporary file is made in the directory, so it must take new entries.
    if (::faccessat(AT_FDCWD, directoryOf(target).c_str(), W_OK | X_OK, AT_EACCESS) != 0)
        return systemReason();
    return {};
}
