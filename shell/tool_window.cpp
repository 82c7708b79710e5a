/*
 * Turns a widget into a separate window that Escape closes while it is active, and registers it
 * with the zoom.
 */
#include "tool_window.h"

#include <QShortcut>
#include <QWidget>

#include "zoom.h"

void makeToolWindow(QWidget* window, Zoom& zoom) {
    window->setWindowFlag(Qt::Window);
    auto* escape = new QShortcut(QKeySequence::Cancel, window);
    escape->setContext(Qt::WindowShortcut);
    QObject::connect(escape, &QShortcut::activated, window, &QWidget::close);
    zoom.follow(window);
}
