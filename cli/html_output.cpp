#include "html_output.h"

#include <cerrno>
#include <cstring>
#include <ostream>

#include "commands.h"
#include "run_page.h"

bool HtmlOutput::open(const std::string& path, std::ostream& err) {
    path_ = path;
    page_.open(path, std::ios::binary);
    if (page_) return true;
    err << "quillonc: cannot write " << path << ": " << std::strerror(errno) << '\n';
    return false;
}

int HtmlOutput::write(const RunRecord& run, int status, std::ostream& err) {
    writeRunPage(page_, run);
    page_.close();
    if (page_) return status;
    err << "quillonc: cannot write " << path_ << '\n';
    return ExitFailed;
}
