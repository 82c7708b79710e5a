#pragma once
// What assistive technology sees of a list pane: a list whose children are its rows, each
// named by its line, one of them selected. PaneList tells it of changes.

void installPaneListAccessibility();  // once per program; later calls do nothing
