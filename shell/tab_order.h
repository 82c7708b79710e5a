#pragma once
// Tab goes through a window's controls in reading order: by their top edges, those level with
// each other left to right, whatever order they were made in.

class QWidget;

void orderTabsByLayout(QWidget* window);  // after its controls are placed
