#pragma once
// What assistive technology sees of the Tree window's view: a tree whose items are the nodes
// shown, each named by its text, the selected one focused. TreeView tells it of moves.

void installTreeViewAccessibility();  // once per program; later calls do nothing
