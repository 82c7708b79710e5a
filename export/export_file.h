#pragma once
// Writing an exported run to a file, with the system's reason when that fails.

#include <functional>
#include <iosfwd>
#include <string>

// Empty when the file was written whole; else the system's reason ("Permission denied").
std::string writeExportFile(const std::string& path,
                            const std::function<void(std::ostream&)>& write);
