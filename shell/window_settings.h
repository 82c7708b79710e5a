#pragma once
// What the window keeps between sessions in the user's settings: its zoom and its place.

#include <QPoint>
#include <optional>

struct WindowPlace {
    double zoom = 1.0;
    std::optional<QPoint> position;  // the frame's top left; none before the first session
};

WindowPlace loadWindowPlace();
void saveWindowPlace(const WindowPlace& place);
