#pragma once
// What assistive technology sees of a plain text editor (the Source Code pane, the Run window's
// console): its text, cursor and selection, and each character's own place on the screen, which
// a magnifier follows line by line.

void installPlainTextAccessibility();  // once per program; later calls do nothing
