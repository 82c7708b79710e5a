/*
 * Feeds the scanner characters from the source pane, whose selection doubles as the read position.
 * nextChar either repeats the last character, when one was given back, or has readSourceChar take
 * the selected one and move the selection on. Either way the character is added to the characters
 * pane.
 */
#include "source_reader.h"

#include <string>

int readSourceChar(Workspace& ws) {
    SourcePane& source = ws.source;
    int length = source.textLength();
    if (length == 0) {
        ws.hidden.lastCharPosition = 0;
        return EndOfTextCode;
    }
    // An edit since the last read starts the reading again at the first character.
    if (source.isModified() || !ws.registers.readingStarted) {
        ws.registers.readingStarted = true;
        // Left set, the flag would send every read back to the first character.
        source.setModified(false);
        source.select(0, 1);
    }
    int start = source.selectionStart();
    ws.hidden.lastCharPosition = start;
    // The selection returns to the start, so the read after the end of the text goes round.
    if (start >= length) {
        source.select(0, 1);
        return EndOfTextCode;
    }
    // A line break fills two positions but reads as one code.
    if (source.isLineBreakAt(start)) {
        source.select(start + 2, start + 3);
        return LineBreakCode;
    }
    source.select(start + 1, start + 2);
    return source.charAt(start);
}

int nextChar(Workspace& ws) {
    if (ws.registers.pushbackPending) {
        ws.registers.pushbackPending = false;
    } else {
        ws.registers.lastChar = readSourceChar(ws);
    }
    showChar(ws, ws.registers.lastChar);
    return ws.registers.lastChar;
}

void showChar(Workspace& ws, int code) {
    std::string line;
    if (code == 0)
        line = "^M";
    else if (code == 1)
        line = "Epsilon";
    else if (code < 32)
        line = {'^', static_cast<char>(code + 64)};
    else if (code == 32)
        line = "space";
    else
        line = std::string(1, static_cast<char>(code));
    pushText(ws.characters, line);
}

// Undoes showChar: "^Z" gives 90 - 64 = 26. "^M" is tested first, as the caret rule would make it
// 13.
int shownCharCode(std::string_view line) {
    if (line == "^M") return LineBreakCode;
    if (line == "Epsilon") return -1;
    if (line == "space") return ' ';
    if (line.size() == 2 && line[0] == '^') return line[1] - 64;
    return line.empty() ? -1 : static_cast<unsigned char>(line[0]);
}

int markTokenBoundary(Workspace& ws) {
    showChar(ws, 1);
    return 0;
}

// Follows the order of tests in nextChar and readSourceChar, but changes nothing.
int nextReadPosition(const Workspace& ws) {
    if (ws.registers.pushbackPending) return ws.hidden.lastCharPosition;
    if (ws.source.isModified() || !ws.registers.readingStarted) return 0;
    return ws.source.selectionStart();
}
