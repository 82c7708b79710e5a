#pragma once
// A view of a drawn scene (the automaton, a table as a grid) that zooms and fits. The scene is
// drawn in the units of the program at 100%: the view enlarges it as the program's zoom
// enlarges the view's font, so its text grows with every other text.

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
    void changeEvent(QEvent* event) override;

private:
    double textScale() const;  // the font's size against the application's

    double shownTextScale_;
};
