/*
 * Keeps the quads as text lines in a pane. Emitting appends a line and returns its index, which a
 * caller can later pass to backpatching to replace the third field. Both select the line they
 * touched.
 */
#include "quads.h"

#include "numbers.h"
#include "quad_format.h"

std::int16_t emitQuad(std::string_view op, std::int16_t first, std::int16_t second,
                      std::int16_t third, Pane& quads) {
    // Taken before the append, so the number written in the line equals the index it gets.
    int number = quads.lineCount();
    std::string line = decimalText(number);
    line += ": ";
    line += op;
    for (int field : {first, second, third}) {
        line += ' ';
        line += decimalText(field);
    }
    int index = quads.appendLine(line);
    quads.selectLine(index);
    return static_cast<std::int16_t>(index);
}

void backpatchQuad(std::int16_t quad, std::int16_t target, Pane& quads) {
    const std::string* line = quads.lineAt(quad);
    if (!line) return;
    std::string text = *line;
    while (!text.empty() && text.back() != ' ') text.pop_back();
    // The last word is gone but its blank remains: "10: goto 0 0 -1" with target 2 becomes "10:
    // goto 0 0 2".
    text += decimalText(target);
    quads.replaceLine(quad, text);
    quads.selectLine(quad);
}

std::int16_t nextQuadNumber(const Pane& quads) {
    return static_cast<std::int16_t>(quads.lineCount());
}

bool hasPlaceholderTarget(const std::string& quadLine) {
    return quadLine.size() >= 3 && quadLine.compare(quadLine.size() - 3, 3, " -1") == 0;
}

void writeQuadsSection(std::string& file, const Pane& quads) {
    file += QuadsHeading;
    file += "\r\n";
    for (int i = 0, n = quads.lineCount(); i < n; ++i) {
        const std::string& line = *quads.lineAt(i);
        std::size_t colon = line.find(':');
        // The blank after the colon is kept and becomes the line's leading blank.
        file.append(line, colon == std::string::npos ? 0 : colon + 1);
        file += "\r\n";
    }
}
