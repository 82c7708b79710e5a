#pragma once
// A window of its own beside the main window, not modal, showing drawn scenes: a tool bar to
// zoom them in and out, fit them into view, and export them as an SVG or PNG picture.

#include <QMainWindow>
#include <vector>

class DiagramView;
class QGraphicsScene;
class QLabel;

class DiagramWindow : public QMainWindow {
    Q_OBJECT
public:
    DiagramWindow(QWidget* owner, const QString& title, const QString& pictureName);

    void zoomIn();
    void zoomOut();
    void fit();
    void exportPicture();

protected:
    // The views the tool bar zooms, and the scenes a picture shows, side by side.
    void setViews(std::vector<DiagramView*> views, std::vector<QGraphicsScene*> pictured);
    // The heading (rich text) above the content, which takes the height; the notes below.
    static QWidget* headed(const QString& heading, QWidget* content, QLabel* notes = nullptr);

private:
    QString pictureName_;
    std::vector<DiagramView*> views_;
    std::vector<QGraphicsScene*> pictured_;
};
