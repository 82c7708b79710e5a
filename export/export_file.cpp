/*
 * Gathers the writer's output in memory, so the file is touched only once the bytes are complete.
 */
#include "export_file.h"

#include <sstream>

#include "whole_file.h"

std::string writeExportFile(const std::string& path,
                            const std::function<void(std::ostream&)>& write) {
    std::ostringstream bytes;
    write(bytes);
    return writeFileWhole(path, bytes.view());
}
