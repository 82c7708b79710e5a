#include "session.h"

#include "source_file.h"

std::unique_ptr<Session> openSession(const std::string& path, std::string& error) {
    SourceFileText file = readSourceFile(path);
    if (!file.ok) {
        error = file.error;
        return nullptr;
    }
    auto session = std::make_unique<Session>(std::move(file.text));
    session->ws.currentFileName = path;
    return session;
}

LineColumn lineColumnOf(const std::string& text, int position) {
    LineColumn where{1, 1};
    for (int i = 0; i < position && i < static_cast<int>(text.size()); ++i) {
        if (text[static_cast<std::size_t>(i)] == '\r' && i + 1 < static_cast<int>(text.size()) &&
            text[static_cast<std::size_t>(i) + 1] == '\n') {
            ++where.line;
            where.column = 1;
            ++i;
        } else {
            ++where.column;
        }
    }
    return where;
}
