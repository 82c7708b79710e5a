#pragma once
// The quad file: the Integer Memory, String Memory and Quads panes as text, CR LF line ends,
// every data line led by one blank. Written beside the source as NAME.qad.

#include <string>

#include "workspace.h"

struct QuadFileName {
    std::string path;   // directory of the source + NAME + ".qad"
    std::string shown;  // NAME + ".QAD", for the status line
};

inline constexpr const char* QuadFileStatusPrefix = "Quad file: ";

QuadFileName quadFileName(const std::string& sourcePath);
std::string quadFileText(const Workspace& ws);
// Whole or not at all. Empty result: written; otherwise the reason. Changes nothing in the
// workspace.
std::string saveQuadFile(const Workspace& ws, const std::string& path);
