#include "export_file.h"

#include <cerrno>
#include <cstring>
#include <fstream>

std::string writeExportFile(const std::string& path,
                            const std::function<void(std::ostream&)>& write) {
    errno = 0;
    std::ofstream out(path, std::ios::binary);
    if (out) write(out);
    if (out) out.close();
    if (out) return {};
    return errno ? std::strerror(errno) : "the file system refused it";
}
