/*
 * Builds a Submission from a path: the name is taken from its last part, then either the file
 * itself or the single .qls of a folder is read. Failures do not stop the caller; they are written
 * into the failure field, which stays empty only when the source was read.
 */
#include "submission.h"

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <vector>

#include "ascii_case.h"
#include "file_identity.h"
#include "quoted_input.h"

namespace fs = std::filesystem;

namespace {

constexpr std::size_t ListedSources = 3;  // of a folder with too many, the names a message gives

bool isSourceName(const std::string& name) {
    // The size test refuses a file called just ".qls", whose name would be empty; "A.QLS" passes,
    // as case is folded.
    return name.size() > 4 && asciiLowerCase(name.substr(name.size() - 4)) == ".qls";
}

// The last part of the path; for "." or "..", the name of the folder it stands for.
std::string lastName(const std::string& path) {
    fs::path named = fs::path(path).lexically_normal();
    // "work/bob/" has an empty last part, so its parent, "work/bob", gives the name.
    if (!named.has_filename()) named = named.parent_path();
    if (named.filename() == "." || named.filename() == ".." || named.empty()) {
        std::error_code fault;
        fs::path real = fs::weakly_canonical(path, fault);
        if (!fault && real.has_filename()) named = real;
    }
    return named.filename().string();
}

// Needs sourcePath and shownPath set first: one is read, the other names the file in the failure.
void readSource(Submission& s) {
    s.source = readRegularSourceFile(s.sourcePath);
    if (!s.source.ok) s.failure = "cannot read " + s.shownPath + ": " + s.source.error;
}

void readFolder(Submission& s, const std::string& folder) {
    std::string shownFolder = printableText(s.name, HighBytes::Kept);
    std::vector<std::string> sources;
    std::error_code fault;
    fs::directory_iterator entries(folder, fault);
    for (; !fault && entries != fs::directory_iterator(); entries.increment(fault))
        if (std::string name = entries->path().filename().string(); isSourceName(name))
            sources.push_back(name);
    if (fault) {
        s.failure = "cannot read the folder " + shownFolder + ": " + fault.message();
        return;
    }
    if (sources.size() != 1) {
        // A directory is listed in no fixed order; sorting keeps the message the same on each run.
        std::sort(sources.begin(), sources.end());
        s.failure = "the folder " + shownFolder + " holds ";
        if (sources.empty()) {
            s.failure += "no .qls file";
        } else {
            s.failure += std::to_string(sources.size()) + " .qls files (";
            for (std::size_t i = 0; i < sources.size() && i < ListedSources; ++i)
                s.failure += (i > 0 ? ", " : "") + printableText(sources[i], HighBytes::Kept);
            s.failure += sources.size() > ListedSources ? ", ...)" : ")";
        }
        s.failure += "; a student's folder holds one";
        return;
    }
    s.sourcePath = (fs::path(folder) / sources[0]).string();
    s.shownPath = shownFolder + "/" + printableText(sources[0], HighBytes::Kept);
    readSource(s);
}

}  // namespace

Submission readSubmission(const std::string& path) {
    Submission s;
    s.name = lastName(path);
    if (fileKind(path) == FileKind::Directory) {
        readFolder(s, path);
        return s;
    }
    s.sourcePath = path;
    s.shownPath = printableText(s.name, HighBytes::Kept);
    // Done after shownPath is set, so messages keep "alice.qls" while the name becomes "alice".
    if (isSourceName(s.name)) s.name.resize(s.name.size() - 4);
    readSource(s);
    return s;
}
