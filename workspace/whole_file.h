#pragma once
// Writing a file whole or not at all: the bytes go to a temporary file beside the target,
// which is flushed to the disk and then renamed over the target. A failure at any step (a full
// disk, a size limit, a missing or read-only directory) leaves the target as it was and no
// temporary file behind.

#include <string>
#include <string_view>

// Empty result: written; otherwise the reason, in plain words. An existing target keeps its
// permissions and must itself be writable (renaming over a read-only file would replace it
// silently); a symbolic link is written through and stays a link.
std::string writeFileWhole(const std::string& path, std::string_view bytes);

// Why writeFileWhole(path, ...) would fail now, as far as can be told without writing: the
// target is not a writable regular file, or its directory takes no new file. Empty: it would
// be written unless the disk fills up on the way. Nothing is created or changed.
std::string wholeWriteRefusal(const std::string& path);
