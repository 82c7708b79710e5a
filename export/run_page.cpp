/*
 * Writes a recorded run as one HTML page, by filling the named places of a template. The panes and
 * buttons come out empty, laid out from the window's own measures, and the run goes in as JSON.
 * That JSON holds the full state at the start and, for each press, only what it changed, so the
 * state after a press is the start with the changes up to it applied in order. Text is escaped by
 * where it lands: htmlText for markup, putJson for the data.
 */
#include "run_page.h"

#include <cstdio>
#include <ostream>
#include <string>
#include <string_view>

#include "button.h"
#include "latin1_text.h"
#include "recorded_run.h"
#include "run_page_template.h"
#include "token_colours.h"
#include "token_spans.h"
#include "window_layout.h"

namespace {

std::string htmlText(std::string_view text) {
    std::string out;
    // Each character is replaced once, so the & of an entity just written is never escaped again.
    // The quote is included because the result also goes into attributes.
    for (char c : text) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        default: putLatin1(out, c);
        }
    }
    return out;
}

// A JSON string that is also safe inside a script element: no "<", so no "</script>" and
// no "<!--"; control codes as \u escapes.
void putJson(std::string& out, std::string_view text) {
    static constexpr char Hex[] = "0123456789abcdef";
    out += '"';
    for (char c : text) {
        auto code = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (code < 0x20 || code == 0x7F || c == '<' || c == '>' || c == '&') {
            out += "\\u00";
            out += Hex[code >> 4];
            out += Hex[code & 0xF];
        } else {
            putLatin1(out, c);
        }
    }
    out += '"';
}

void putJson(std::string& out, int number) { out += std::to_string(number); }

// Writes only the brackets and commas. The callback puts the item into the same string, and may
// put several values for one item.
template <class Items, class Put>
void putArray(std::string& out, const Items& items, Put put) {
    out += '[';
    bool first = true;
    for (const auto& item : items) {
        if (!first) out += ',';
        first = false;
        put(item);
    }
    out += ']';
}

void putLines(std::string& out, const std::vector<std::string>& lines) {
    putArray(out, lines, [&](const std::string& line) { putJson(out, line); });
}

// A tree line as its indentation in blanks and its text: a deep tree's blanks would outweigh
// its text.
void putTreeLine(std::string& out, const TreeLine& line) {
    // Two values without brackets of their own, so a list of lines comes out flat: depths 1 and 2
    // give 2,"a",4,"b".
    out += std::to_string(2 * line.depth) + ',';
    putJson(out, line.text);
}

// The number counts from 1. Boxes, splices, selections and tree changes get a key only when there
// are some, which keeps a long run small, so a reader must take a missing key as no change.
void putPress(std::string& out, const RecordedRun& run, std::size_t number) {
    const RecordedPress& press = run.presses[number - 1];
    out += "{\"k\":";
    putJson(out, press.button);
    if (run.numberedAsSteps) {
        out += ",\"h\":";
        putJson(out, pressHeader(run, number).substr(3));  // without its "== "
    }
    if (!press.boxes.empty()) {
        out += ",\"b\":";
        putArray(out, press.boxes, [&](const ShownBox& box) { putJson(out, boxLine(box)); });
    }
    if (!press.splices.empty()) {
        out += ",\"c\":";
        putArray(out, press.splices, [&](const SectionSplice& splice) {
            // The section, the place and the count removed come first, and whatever follows is an
            // inserted line: [2,5,1,"x"] replaces one line at 5 in section 2 by x.
            out += '[' + std::to_string(splice.section) + ',' + std::to_string(splice.at) + ',' +
                   std::to_string(splice.removed);
            for (const std::string& line : splice.inserted) {
                out += ',';
                putJson(out, line);
            }
            out += ']';
        });
    }
    if (!press.selections.empty()) {
        out += ",\"x\":";
        putArray(out, press.selections, [&](const SelectionMove& move) {
            out += '[' + std::to_string(move.section) + ',' + std::to_string(move.selected) + ']';
        });
    }
    const TreeLinesSplice& tree = press.treeLines;
    // A splice that only removes lines still has to be written, so both sides are tested.
    if (tree.removed > 0 || !tree.inserted.empty()) {
        // The same shape without a section, its inserted lines in pairs: [4,1,6,"a"] removes one
        // line at 4 and inserts a with 6 blanks before it.
        out += ",\"r\":[" + std::to_string(tree.at) + ',' + std::to_string(tree.removed);
        for (const TreeLine& line : tree.inserted) {
            out += ',';
            putTreeLine(out, line);
        }
        out += ']';
    }
    // Zero is a mark like any other. Only a negative value means there is none.
    if (press.treeMark >= 0) out += ",\"m\":" + std::to_string(press.treeMark);
    if (press.takesBack) out += ",\"u\":1";
    out += ",\"w\":[";
    putJson(out, press.explanation.kind);
    out += ',';
    putJson(out, press.explanation.text);
    out += ']';
    out += '}';
}

std::string runJson(const RecordedRun& run) {
    std::string out = "{\"limit\":";
    out += run.stepLimit ? "true" : "false";
    // The shift divides by 1,048,576, so a budget of 67,108,864 is written as 64.
    if (run.full) out += ",\"full\":" + std::to_string(RecordBudget >> 20);
    out += ",\"start\":{\"sections\":";
    putArray(out, run.start.sections, [&](const DumpSection& section) {
        out += "{\"title\":";
        putJson(out, section.title);
        out += ",\"selected\":";
        // A section that is not a pane gets -1 in place of a selection, so every section has the
        // same fields.
        putJson(out, section.isPane() ? section.selected : -1);
        out += ",\"lines\":";
        putLines(out, section.lines);
        out += '}';
    });
    out += ",\"source\":";
    putJson(out, run.start.sourceText);
    // Its tokens as the window colours them: start, length and colouring, one after another.
    out += ",\"colours\":[";
    // Tokens without a colouring are skipped, so the comma depends on whether one was written and
    // not on the position in the list.
    bool first = true;
    for (const TokenSpan& token : scanText(run.start.sourceText).tokens) {
        int colouring = colouringIndex(token.tokenClass);
        if (colouring < 0) continue;
        if (!first) out += ',';
        first = false;
        out += std::to_string(token.start) + ',' + std::to_string(token.length) + ',' +
               std::to_string(colouring);
    }
    out += ']';
    out += "},\"tree\":";
    // Null tells a run without a tree from one whose tree starts with no lines, which gives an
    // empty list.
    if (run.hasTree)
        putArray(out, run.startTree, [&](const TreeLine& line) { putTreeLine(out, line); });
    else
        out += "null";
    out += ",\"presses\":[";
    for (std::size_t n = 1; n <= run.presses.size(); ++n) {
        // The line break only separates presses. Breaks inside texts are escaped, so each press
        // stays on one line of the page.
        if (n > 1) out += ",\n";
        putPress(out, run, n);
    }
    out += "]}";
    return out;
}

std::string px(int value) { return std::to_string(value) + "px"; }

std::string placed(int x, int y, int width, int height) {
    return "left:" + px(x) + ";top:" + px(y) + ";width:" + px(width) + ";height:" + px(height);
}

// The work area's panes as proportions of its client rectangle, so that they grow with the
// browser's width as they would with the window's.
constexpr int ClientWidth = 551;
constexpr int ClientHeight = 388;  // inside the area's border

// 100.0 makes the division a floating one: 97 of 388 gives 25.000%, where whole numbers would lose
// the fraction for most panes.
std::string percent(int part, int whole) {
    char text[32];
    std::snprintf(text, sizeof text, "%.3f%%", 100.0 * part / whole);
    return text;
}

std::string proportioned(int x, int y, int width, int height) {
    return "left:" + percent(x, ClientWidth) + ";top:" + percent(y, ClientHeight) +
           ";width:" + percent(width, ClientWidth) + ";height:" + percent(height, ClientHeight);
}

// The CSS of the token colours, a class each: .t0, .t1, ...
std::string coloursCss() {
    std::string out;
    // The class number is the entry's place in TokenColourings, so moving an entry renumbers the
    // classes. The numbers runJson writes for the tokens have to follow the same order.
    for (std::size_t i = 0; i < TokenColourings.size(); ++i) {
        const TokenColouring& c = TokenColourings[i];
        out += "  .source .t" + std::to_string(i) + " { color: rgb(" + std::to_string(c.red) + ',' +
               std::to_string(c.green) + ',' + std::to_string(c.blue) + ')';
        if (c.bold) out += "; font-weight: bold";
        if (c.italic) out += "; font-style: italic";
        out += "; }\n";
    }
    return out;
}

// The step buttons (the one that made the press shown is marked) and the status line.
std::string barHtml() {
    std::string out;
    // One index serves the names and the places, so both tables must list the buttons in the same
    // order.
    for (std::size_t i = 0; i < ButtonNames.size(); ++i) {
        const WidgetPlace& place = StepButtonPlaces[i];
        std::string caption = htmlText(ButtonNames[i].caption);
        // The caption doubles as the button's key: PressRecording names a press by its button's
        // caption, and putPress writes that name.
        out += "<div class=\"button\" data-button=\"" + caption + "\" style=\"";
        out += placed(place.x, place.y, place.width, place.height);
        out += "\">" + caption + "</div>\n";
    }
    const WidgetPlace& status = StatusLinePlace;
    out += "<div class=\"status\" data-pane=\"Status\" style=\"" +
           placed(status.x, status.y, status.width, status.height) + "\"></div>\n";
    return out;
}

// The work area's panes and labels, placed as the window places them.
std::string panesHtml() {
    std::string out;
    // Left, top and width are shares of the area while the label's height is in pixels. A pane at
    // 194 of 388 whose label sits 14 higher gets a top of 50.000% less 14px, so the gap stays the
    // same as the page grows.
    for (const PanePlace& place : PanePlaces) {
        // A label keeps its height and its distance above the pane it names.
        out += "<div class=\"label\" style=\"left:" + percent(place.x + 2, ClientWidth) +
               ";top:calc(" + percent(place.y, ClientHeight) + " - " +
               px(place.y - labelTop(place)) + ");width:" + percent(place.width, ClientWidth) +
               ";height:" + px(PaneLabelHeight) + "\">" + htmlText(place.title) + "</div>\n";
        // The same box serves whichever element the pane's kind calls for. The editor's carries no
        // data-pane, unlike the others, and is told apart by its class.
        std::string box = proportioned(place.x, place.y, place.width, place.height);
        if (place.kind == PaneKind::Editor)
            out += "<pre class=\"source\" style=\"" + box + "\"></pre>\n";
        else if (place.kind == PaneKind::Text)
            out += "<div class=\"lexeme\" data-pane=\"" + htmlText(place.title) + "\" style=\"" +
                   box + "\"></div>\n";
        else
            out += "<div class=\"list\" data-pane=\"" + htmlText(place.title) + "\" style=\"" +
                   box + "\"></div>\n";
    }
    return out;
}

}  // namespace

void writeRunPage(std::ostream& out, const RecordedRun& run) {
    const std::string_view page = RunPageTemplate;
    // The run's name can hold markup characters, so the caption is escaped before it goes into the
    // page.
    const std::string caption = htmlText("Quillon - " + run.name);
    // Each "@NAME@" of the template is filled in; the template holds no other "@".
    for (std::size_t at = 0;;) {
        std::size_t open = page.find('@', at);
        // After the last placeholder open is npos, which makes the length huge. substr clips it to
        // the end of the template, so the tail is written before the return.
        out << page.substr(at, open - at);
        if (open == std::string_view::npos) return;
        std::size_t close = page.find('@', open + 1);
        // Both signs are left out: with open at 10 and close at 14 the name has 3 characters, as
        // in BAR.
        std::string_view name = page.substr(open + 1, close - open - 1);
        // A name that matches none of these writes nothing.
        if (name == "CAPTION")
            out << caption;
        else if (name == "BAR")
            out << barHtml();
        else if (name == "PANES")
            out << panesHtml();
        else if (name == "RUN")
            out << runJson(run);
        else if (name == "COLOURS")
            out << coloursCss();
        // Goes on behind the closing sign. Only the template is searched, so an @ in the run's own
        // text is never taken for a placeholder.
        at = close + 1;
    }
}
