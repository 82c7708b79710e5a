/*
 * Loads a quad file byte by byte into a string and stops at the first limit it meets. The kind of
 * file is checked before the open, then size and line length are checked as the bytes arrive, so
 * memory use stays bounded. A refusal comes back as a variant alternative with its reason, and the
 * partial text is dropped.
 */
#include "quad_file_reader.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

#include "file_identity.h"

namespace {

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

QuadFileTooBig tooBig() {
    return {0, "the file is larger than " + std::to_string(MaxQuadFileBytes >> 20) +
                   " MB, far more than a quad file holds"};
}

}  // namespace

std::variant<std::string, QuadFileUnreadable, QuadFileTooBig> readQuadFile(
    const std::string& path) {
    // A missing file is left to fopen, which gives the reason.
    FileKind kind = fileKind(path);
    if (kind == FileKind::Directory) return QuadFileUnreadable{"it is a directory"};
    if (kind == FileKind::Other)
        return QuadFileUnreadable{"it is not a plain file (a pipe or a device)"};
    // Cleared so that a stale error number cannot pass for the reason of a failed open.
    errno = 0;
    std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "rb"));
    if (!file) return QuadFileUnreadable{std::strerror(errno)};
    std::string text;
    int line = 1;
    std::size_t lineLength = 0;
    for (int c; (c = std::fgetc(file.get())) != EOF;) {
        // Tested before the append, so a file of exactly MaxQuadFileBytes passes and one byte more
        // is refused.
        if (text.size() == MaxQuadFileBytes) return tooBig();
        text.push_back(static_cast<char>(c));
        if (c == '\n') {
            ++line;
            lineLength = 0;
        } else if (++lineLength > MaxQuadFileLine + 1) {  // a CR before the LF is allowed
            return QuadFileTooBig{line, "the line is longer than " +
                                            std::to_string(MaxQuadFileLine) +
                                            " bytes, far more than a quad file's lines"};
        }
    }
    if (std::ferror(file.get())) return QuadFileUnreadable{std::strerror(errno)};
    return text;
}
