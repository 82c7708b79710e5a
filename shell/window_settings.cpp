/*
 * Loads and saves the window's zoom and position through QSettings under two shared keys.
 */
#include "window_settings.h"

#include <QSettings>

namespace {

constexpr const char* ZoomKey = "window/zoom";
constexpr const char* PositionKey = "window/position";

}  // namespace

WindowPlace loadWindowPlace() {
    QSettings settings;
    WindowPlace place;
    place.zoom = settings.value(ZoomKey, 1.0).toDouble();
    if (settings.contains(PositionKey)) place.position = settings.value(PositionKey).toPoint();
    return place;
}

void saveWindowPlace(const WindowPlace& place) {
    QSettings settings;
    settings.setValue(ZoomKey, place.zoom);
    // Without a position, one stored earlier stays as it is.
    if (place.position) settings.setValue(PositionKey, *place.position);
}
