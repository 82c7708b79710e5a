#include "quad_file.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "ascii_case.h"
#include "compile_driver.h"
#include "quads.h"

namespace {

void appendSection(std::string& file, const char* heading, const Pane& pane) {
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
    std::string name = asciiUpperCase(baseName.substr(0, baseName.find('.')));
    return {sourcePath.substr(0, nameStart) + name + ".qad", name + ".QAD"};
}

std::string quadFileText(const Workspace& ws) {
    std::string file;
    appendSection(file, "Integers:", ws.integerMemory);
    appendSection(file, "Strings:", ws.stringMemory);
    writeQuadsSection(file, ws.quads);
    return file;
}

std::string saveQuadFile(const Workspace& ws, const std::string& path) {
    std::string text = quadFileText(ws);
    errno = 0;
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) return std::strerror(errno);
    bool written = std::fwrite(text.data(), 1, text.size(), file) == text.size() &&
                   std::fflush(file) == 0;
    std::string reason = written ? std::string() : std::strerror(errno);
    if (std::fclose(file) != 0 && written) reason = std::strerror(errno);
    return reason;
}

void writeQuadFile(Workspace& ws) {
    if (ws.quads.lineCount() == 0 && ws.integerMemory.lineCount() == 0 &&
        ws.stringMemory.lineCount() == 0) {
        compileAll(ws);
        return;
    }
    if (ws.currentFileName == UntitledFileName) {
        ws.boxes.showBox("Save source file first", BoxTitle, BoxIcon::Exclamation, BoxButtons::Ok);
        return;
    }
    QuadFileName name = quadFileName(ws.currentFileName);
    std::string reason = saveQuadFile(ws, name.path);
    if (!reason.empty()) {
        ws.boxes.showBox("The quad file " + name.path + " could not be written: " + reason + ".",
                         BoxTitle, BoxIcon::Exclamation, BoxButtons::Ok);
        return;
    }
    ws.status.setStatus("Quad file: " + name.shown);
}
