/*
 * Turns the outcome of opening, compiling or running a source into messages on stderr and an exit
 * status. The compile path goes from compileSource through openSource to compileOpenedSource,
 * which says what was cut before compiling and prints warnings ahead of a failure. Messages tied
 * to a place end in one helper that writes the position and text, then quotes the source line with
 * a caret. A stopped run uses that form when its quad maps to a source position, and otherwise
 * names the quad itself.
 */
#include "compile_report.h"

#include <algorithm>
#include <ostream>

#include "commands.h"
#include "press.h"

namespace {

constexpr int ShownLineBytes = 60;  // input quoted in a message: at most this much

// "    5 | s := 1;" and "      |     ^"; a long line shows the part around the column.
void showSourceLine(std::ostream& err, const std::string& text, int position, LineColumn place) {
    // Clamps the position into the text, so a negative one counts as the start and one past the
    // end as the end.
    std::size_t at = std::min(static_cast<std::size_t>(std::max(position, 0)), text.size());
    // The search starts one byte before the position, so a position on a newline belongs to the
    // line which that newline ends. In "a\nb", position 1 finds no earlier newline and gives line
    // start 0. Position 0 is handled apart because at - 1 would wrap around.
    std::size_t newline = at == 0 ? std::string::npos : text.rfind('\n', at - 1);
    std::size_t lineStart = newline == std::string::npos ? 0 : newline + 1;
    // Stopping at \r as well keeps the carriage return of a CRLF ending out of the quoted line.
    std::size_t lineEnd = text.find_first_of("\r\n", lineStart);
    if (lineEnd == std::string::npos) lineEnd = text.size();
    std::string line = text.substr(lineStart, lineEnd - lineStart);
    int column = place.column - 1;
    int first = 0;
    // Centres the window on the column without running past the line's end. In a 100-byte line,
    // column 50 (counted from 0) gives min(20, 40) = 20 and shows bytes 20 to 79; column 90 gives
    // min(60, 40) = 40. Below column 30 the window stays at the line's start.
    if (static_cast<int>(line.size()) > ShownLineBytes && column >= ShownLineBytes / 2)
        first =
            std::min(column - ShownLineBytes / 2, static_cast<int>(line.size()) - ShownLineBytes);
    std::string shown = first > 0 ? "..." : "";
    std::string caret(shown.size(), ' ');
    for (int i = first; i < static_cast<int>(line.size()) && i < first + ShownLineBytes; ++i) {
        char c = line[static_cast<std::size_t>(i)];
        auto code = static_cast<unsigned char>(c);
        // A tab is kept here and copied into the caret line, so both lines advance equally
        // whatever the terminal's tab width. Other control bytes become '?', which takes one
        // column.
        char drawn = c == '\t' ? '\t' : code < 32 || code == 127 ? '?' : c;
        shown += drawn;
        if (i < column) caret += drawn == '\t' ? '\t' : ' ';
    }
    if (static_cast<int>(line.size()) > first + ShownLineBytes) shown += "...";
    std::string number = std::to_string(place.line);
    // The number is padded to five places, and the caret line's margin grows with a longer number,
    // so the two bars stay aligned.
    err << std::string(number.size() < 5 ? 5 - number.size() : 0, ' ') << number << " | " << shown
        << '\n'
        << std::string(std::max<std::size_t>(number.size(), 5), ' ') << " | " << caret << "^\n";
}

void report(std::ostream& err, const std::string& sourcePath, const Session& s, int position,
            LineColumn place, const std::string& text) {
    err << sourcePath << ':' << place.line << ':' << place.column << ": " << text << '\n';
    showSourceLine(err, s.source.text(), position, place);
}

}  // namespace

void reportCompileFailure(std::ostream& err, const std::string& sourcePath, const Session& s) {
    // Needs lastFailure to be set, since it is dereferenced without a test.
    const FailureReport& failure = *s.ws.hidden.lastFailure;
    report(err, sourcePath, s, failure.token.start, failure.place, failureSummary(failure));
}

void reportWarnings(std::ostream& err, const std::string& sourcePath, const Session& s) {
    for (const Warning& warning : s.ws.sideLists.warnings)
        report(err, sourcePath, s, warning.token.start, warning.place, "warning: " + warning.text);
}

bool reportRunError(std::ostream& err, const std::string& sourcePath, const Session& s, int quad,
                    const std::string& text) {
    // Refuses a quad without a recorded position before anything is written, so the caller can
    // still print its own form of the message.
    if (quad < 0 || quad >= static_cast<int>(s.ws.sideLists.quadPositions.size())) return false;
    int position = s.ws.sideLists.quadPositions[static_cast<std::size_t>(quad)];
    report(err, sourcePath, s, position, lineColumnAt(s.source, position),
           "run-time error: " + text);
    return true;
}

void reportCutSource(std::ostream& err, const std::string& sourcePath, const Session& s) {
    if (s.truncated)
        err << sourcePath
            << ": warning: only the first 4999 characters are read; the rest of the file is "
               "not compiled\n";
    else if (s.textAfterCtrlZ)
        err << sourcePath
            << ": warning: the text ends at a Ctrl-Z (byte 26); what follows it is not "
               "compiled\n";
}

std::unique_ptr<Session> openSource(std::ostream& err, const std::string& sourcePath) {
    std::string error;
    std::unique_ptr<Session> session = openSession(sourcePath, error);
    if (!session) err << "quillonc: cannot read " << sourcePath << ": " << error << '\n';
    return session;
}

std::unique_ptr<Session> compileSource(std::ostream& err, const std::string& sourcePath,
                                       int& status) {
    std::unique_ptr<Session> session = openSource(err, sourcePath);
    if (!session) {
        status = ExitUsage;
        return nullptr;
    }
    status = compileOpenedSource(err, sourcePath, *session);
    // Returning nullptr here destroys the session, so a caller gets one only for a source that
    // compiled.
    if (status != 0) return nullptr;
    return session;
}

int compileOpenedSource(std::ostream& err, const std::string& sourcePath, Session& s) {
    reportCutSource(err, sourcePath, s);
    Outcome outcome = compileAll(s.ws);
    // Handled before the warnings and the failure report, so a compilation that hit the step limit
    // gets this one message alone.
    if (outcome == Outcome::Stopped) {
        err << sourcePath << ": step limit: the compilation would never end\n";
        return ExitStepLimit;
    }
    reportWarnings(err, sourcePath, s);  // of a failure, the scanner's alone, which may explain
    if (outcome != Outcome::Succeeded) {
        reportCompileFailure(err, sourcePath, s);
        return ExitFailed;
    }
    return 0;
}

void reportRunStop(std::ostream& err, const std::string& path, const Session* compiled,
                   const QuadProgram& program, int quad, const std::string& text) {
    bool inProgram = quad >= 0 && quad < static_cast<int>(program.quads.size());
    std::string shownQuad =
        inProgram ? quadText(program.quads[static_cast<std::size_t>(quad)]) : std::string();
    // reportRunError writes only when it returns true, so the fallback below never repeats a
    // message. The quad's number and text go in brackets after the reason here, but before it in
    // the fallback.
    if (compiled && inProgram &&
        reportRunError(err, path, *compiled, quad,
                       text + " (quad " + std::to_string(quad) + ": " + shownQuad + ")"))
        return;
    err << path << ": quad " << quad;
    if (inProgram) err << " (" << shownQuad << ')';
    err << ": " << text << '\n';
}
