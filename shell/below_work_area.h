#pragma once
// The lines below the work area, one above another, each as wide as the client area: the
// message list, and any line that joins it later. The stack shows while one of its lines does,
// and the window grows by its height, the client area above it as it was.

#include <QWidget>
#include <vector>

class Zoom;

class BelowWorkArea : public QWidget {
    Q_OBJECT
public:
    BelowWorkArea(QWidget* parent, Zoom& zoom, int width);  // the width at 100%

    void add(QWidget* line);  // below the lines added before, hidden until shown
    void setShown(QWidget* line, bool shown);

private:
    std::vector<QWidget*> lines_;
};
