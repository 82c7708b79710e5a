#pragma once
// Where the step buttons, the status line and the eleven panes sit in the window: the window
// places its widgets by these tables and the exported web page its boxes, so both show the
// same layout.

#include "workspace.h"

struct WidgetPlace {
    int id;
    int x, y, width, height;  // in the button bar
};

// ORDER BUTTONS: in creation order.
inline constexpr WidgetPlace StepButtonPlaces[] = {
    {100, 20, 15, 50, 25},
    {200, 80, 15, 60, 25},
    {300, 150, 15, 70, 25},
    {400, 230, 15, 70, 25},
};

// It reaches past the bar's right edge (x 570 against 551); the bar cuts a long text there.
inline constexpr WidgetPlace StatusLinePlace{500, 370, 20, 200, 25};

enum class PaneKind { List, Editor, Text };

struct PanePlace {
    const char* title;
    PaneKind kind;
    int id;                   // the label's is id + 1
    int x, y, width, height;  // in the work area's client rectangle
    Pane Workspace::*pane;    // list panes only
};

inline constexpr int CharactersId = 100;
inline constexpr int StatesId = 120;

inline constexpr PanePlace PanePlaces[] = {
    {"Characters", PaneKind::List, CharactersId, 102, 281, 102, 100, &Workspace::characters},
    {"Source Code", PaneKind::Editor, 110, -1, 24, 206, 192, nullptr},
    {"States", PaneKind::List, StatesId, -1, 281, 102, 100, &Workspace::states},
    {"Lexeme", PaneKind::Text, 130, 2, 240, 200, 20, nullptr},
    {"Token History", PaneKind::List, 140, 338, 25, 213, 64, &Workspace::tokenHistory},
    {"Parse Stack", PaneKind::List, 150, 205, 25, 132, 350, &Workspace::parseStack},
    {"Quads", PaneKind::List, 160, 338, 297, 105, 90, &Workspace::quads},
    {"Data Stack", PaneKind::List, 170, 338, 113, 105, 64, &Workspace::dataStack},
    {"Symbol Table", PaneKind::List, 180, 444, 113, 107, 64, &Workspace::symbolTable},
    {"Integer Memory", PaneKind::List, 190, 444, 297, 107, 90, &Workspace::integerMemory},
    {"String Memory", PaneKind::List, 200, 338, 200, 213, 75, &Workspace::stringMemory},
};

inline constexpr int PaneLabelHeight = 17;

// A label sits 18 pixels above a list pane and 19 above the other two kinds.
constexpr int labelTop(const PanePlace& place) {
    return place.y - (place.kind == PaneKind::List ? 18 : 19);
}
