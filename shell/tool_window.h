#pragma once
// What makes a window of the program a tool window (Help, and the views beside the main
// window): a window of its own over its owner, closed by Escape, following the zoom.

class QWidget;
class Zoom;

void makeToolWindow(QWidget* window, Zoom& zoom);  // call once, at the window's size at 100%
