#pragma once
// Writing an exported run to a file whole or not at all, with the reason when that fails.

#include <functional>
#include <iosfwd>
#include <string>

// Empty when the file was written whole; else the reason in plain words ("Permission denied").
// The old file, if any, stays as it was on a failure.
std::string writeExportFile(const std::string& path,
                            const std::function<void(std::ostream&)>& write);
