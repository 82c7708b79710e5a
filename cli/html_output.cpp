/*
 * Vets the destination of a recorded run's web page, then writes the page there. check must come
 * before write, because it stores the path that write uses. A successful write hands back the
 * status it was given, so a run's own failure is not hidden by a good page.
 */
#include "html_output.h"

#include <ostream>

#include "commands.h"
#include "export_file.h"
#include "file_identity.h"
#include "run_page.h"
#include "whole_file.h"

bool HtmlOutput::check(const std::string& path, const std::string& sourcePath, std::ostream& err) {
    path_ = path;
    if (isSameFile(path, sourcePath)) {
        err << "quillonc: the web page " << path << " is the source " << sourcePath
            << " itself; nothing was written\n";
        return false;
    }
    std::string reason = wholeWriteRefusal(path);
    if (reason.empty()) return true;
    err << "quillonc: cannot write " << path << ": " << reason << '\n';
    return false;
}

int HtmlOutput::write(const RecordedRun& run, int status, std::ostream& err) {
    std::string reason =
        writeExportFile(path_, [&run](std::ostream& page) { writeRunPage(page, run); });
    // Printed whether or not the page was written, and without effect on the exit status. The
    // shift divides by 1048576, so a bound of 67108864 would read as 64 MB.
    if (run.full)
        err << "quillonc: warning: the web page " << path_ << " holds the first "
            << run.presses.size() << (run.numberedAsSteps ? " steps" : " presses")
            << " alone: its record reached its bound of " << (RecordBudget >> 20) << " MB\n";
    if (reason.empty()) return status;
    err << "quillonc: cannot write " << path_ << ": " << reason << '\n';
    return ExitFailed;
}
