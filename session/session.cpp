/*
 * Turns a file into a ready session: the read comes first, and a failed one yields no session,
 * only its error text.
 */
#include "session.h"

#include "source_file.h"

std::unique_ptr<Session> openSession(const std::string& path, std::string& error) {
    SourceFileText file = readSourceFile(path);
    if (!file.ok) {
        error = file.error;
        return nullptr;
    }
    return openedSession(path, std::move(file));
}

std::unique_ptr<Session> openedSession(const std::string& path, SourceFileText file) {
    // Only the text is moved out of the file; its two flags are still read below.
    auto session = std::make_unique<Session>(std::move(file.text));
    session->ws.currentFileName = path;
    session->truncated = file.truncated;
    session->textAfterCtrlZ = file.textAfterCtrlZ;
    return session;
}

LineColumn lineColumnOf(const std::string& text, int position) {
    return lineColumnAt(MemorySource(text), position);
}
