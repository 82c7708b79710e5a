/*
 * Looks for a likely slip behind an error in the newest token of the history and, failing that, in
 * the nearest earlier token that is not a closed comment. tokenHint picks the tokens, tokenAt
 * joins a history line to its recorded range, and hintFor words the sentence by the token's class.
 * For an identifier it asks nearKeyword, which ranks the keywords by editDistance. An empty string
 * means there is nothing to suggest.
 */
#include "token_hint.h"

#include <algorithm>
#include <array>

#include "scanner.h"

namespace {

// Edits that turn a into b: insertions, deletions, substitutions, and swaps of neighbours.
int editDistance(std::string_view a, std::string_view b) {
    // Words are compared by their first 80 characters, so the table has a fixed size and its
    // indexes stay in range for a lexeme of any length.
    constexpr std::size_t Longest = 80;
    std::array<std::array<int, Longest + 1>, Longest + 1> d{};
    std::size_t n = std::min(a.size(), Longest), m = std::min(b.size(), Longest);
    for (std::size_t i = 0; i <= n; ++i) d[i][0] = static_cast<int>(i);
    for (std::size_t j = 0; j <= m; ++j) d[0][j] = static_cast<int>(j);
    for (std::size_t i = 1; i <= n; ++i) {
        for (std::size_t j = 1; j <= m; ++j) {
            int cost = a[i - 1] == b[j - 1] ? 0 : 1;
            d[i][j] = std::min({d[i - 1][j] + 1, d[i][j - 1] + 1, d[i - 1][j - 1] + cost});
            // A swap counts as one edit: for "whiel" and "while", at i = j = 5 the last two
            // letters are crossed, giving d[3][3] + 1 = 1 where two substitutions would give 2.
            if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1])
                d[i][j] = std::min(d[i][j], d[i - 2][j - 2] + 1);
        }
    }
    return d[n][m];
}

struct TokenLine {
    std::string tokenClass;
    std::string lexeme;
    SourceRange range;
};

// Token History line `index`, "class: lexeme", with its place.
TokenLine tokenAt(const Workspace& ws, int index) {
    const std::string& line = *ws.tokenHistory.lineAt(index);
    // With no ": " in the line, all of it becomes the class and the lexeme stays empty.
    std::size_t colon = line.find(": ");
    TokenLine token{
        line.substr(0, colon), colon == std::string::npos ? "" : line.substr(colon + 2), {}};
    if (index < static_cast<int>(ws.sideLists.tokenRanges.size()))
        token.range = ws.sideLists.tokenRanges[static_cast<std::size_t>(index)];
    return token;
}

bool textHasAfter(const SourcePane& source, int position, int code) {
    // Starts one past the position, so the quote that opens a string is not taken for its closing
    // one.
    for (int i = position + 1, n = source.textLength(); i < n; ++i)
        if (source.charAt(i) == code) return true;
    return false;
}

std::string beginsAt(const Workspace& ws, const SourceRange& range) {
    LineColumn place = lineColumnAt(ws.source, range.start);
    return "begins at line " + std::to_string(place.line) + ", column " +
           std::to_string(place.column);
}

std::string hintFor(const Workspace& ws, const TokenLine& token) {
    if (token.tokenClass == "_identifier") {
        std::string_view keyword = nearKeyword(token.lexeme);
        if (!keyword.empty()) return "Did you mean \"" + std::string(keyword) + "\"?";
    } else if (token.tokenClass == "_string" && !textHasAfter(ws.source, token.range.start, '\'')) {
        return "The string that " + beginsAt(ws, token.range) +
               " has no \"'\" after it, so it goes round the end of the text.";
    } else if (token.tokenClass == "_comment" && !textHasAfter(ws.source, token.range.start, '}')) {
        return "The comment that " + beginsAt(ws, token.range) +
               " has no \"}\" after it, so it goes round the end of the text.";
    } else if (token.tokenClass == "_endfile" && token.range.end > token.range.start) {
        return "The comment that " + beginsAt(ws, token.range) + " is never closed by a \"}\".";
    }
    return {};
}

}  // namespace

std::string_view nearKeyword(std::string_view word) {
    if (word.size() < 3 || isKeyword(word)) return {};
    int allowed = word.size() < 6 ? 1 : 2;
    std::string_view nearest;
    for (std::string_view keyword : Keywords) {
        int distance = editDistance(word, keyword);
        if (distance <= allowed) {
            // With allowed at 2, a keyword at distance 2 lowers it to 1, so a later one must be
            // strictly nearer; among equals the first in Keywords stays.
            allowed = distance - 1;  // a nearer keyword after this one wins
            nearest = keyword;
        }
    }
    return nearest;
}

std::string tokenHint(const Workspace& ws) {
    int last = ws.tokenHistory.lineCount() - 1;
    if (last < 0) return {};
    std::string hint = hintFor(ws, tokenAt(ws, last));
    // The token before, past the comments that the parse read over.
    for (int i = last - 1; hint.empty() && i >= 0; --i) {
        TokenLine before = tokenAt(ws, i);
        // A closed comment is passed over; an unclosed one falls through to hintFor, which reports
        // it.
        if (before.tokenClass == "_comment" && textHasAfter(ws.source, before.range.start, '}'))
            continue;
        hint = hintFor(ws, before);
        break;
    }
    return hint;
}
