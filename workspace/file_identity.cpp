/*
 * Compares and classifies paths by what stat finds behind them, links followed.
 */
#include "file_identity.h"

#include <sys/stat.h>

bool isSameFile(const std::string& first, const std::string& second) {
    struct stat a {};
    struct stat b {};
    // Inode numbers are unique only within one device, so both must match.
    return ::stat(first.c_str(), &a) == 0 && ::stat(second.c_str(), &b) == 0 &&
           a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

FileKind fileKind(const std::string& path) {
    struct stat info {};
    // Any stat failure counts as Missing, a denied folder included.
    if (::stat(path.c_str(), &info) != 0) return FileKind::Missing;
    if (S_ISREG(info.st_mode)) return FileKind::Regular;
    return S_ISDIR(info.st_mode) ? FileKind::Directory : FileKind::Other;
}
