/*
 * Builds the quad file's text from three panes and derives its name from the source path. Saving
 * makes the whole text first, then hands it to the file writer, whose result is passed on.
 */
#include "quad_file.h"

#include "ascii_case.h"
#include "quad_format.h"
#include "quads.h"
#include "whole_file.h"

namespace {

void appendSection(std::string& file, std::string_view heading, const Pane& pane) {
    file += heading;
    file += "\r\n";
    for (int i = 0, n = pane.lineCount(); i < n; ++i) {
        file += ' ';
        file += *pane.lineAt(i);
        file += "\r\n";
    }
}

}  // namespace

QuadFileName quadFileName(const std::string& sourcePath) {
    std::size_t slash = sourcePath.rfind('/');
    std::size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
    std::string baseName = sourcePath.substr(nameStart);
    // The name ends at its first dot: "dir/a.b.pas" gives the path "dir/A.qad" and the shown name
    // "A.QAD".
    std::string name = asciiUpperCase(baseName.substr(0, baseName.find('.')));
    return {sourcePath.substr(0, nameStart) + name + ".qad", name + ".QAD"};
}

std::string quadFileText(const Workspace& ws) {
    std::string file;
    appendSection(file, IntegersHeading, ws.integerMemory);
    appendSection(file, StringsHeading, ws.stringMemory);
    writeQuadsSection(file, ws.quads);
    return file;
}

std::string saveQuadFile(const Workspace& ws, const std::string& path) {
    return writeFileWhole(path, quadFileText(ws));
}
