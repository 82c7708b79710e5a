#pragma once
// A view of a drawn scene (the automaton, a table as a grid) that zooms and fits.

#include <QGraphicsView>

class DiagramView : public QGraphicsView {
    Q_OBJECT
public:
    explicit DiagramView(QGraphicsScene* scene, QWidget* parent = nullptr);

    void zoomIn();
    void zoomOut();
    void fit();  // the whole scene in view
    double zoom() const { return transform().m11(); }

protected:
    void wheelEvent(QWheelEvent* event) override;  // Ctrl + wheel zooms
};
