#pragma once
// Writing drawn pictures to files for slides: SVG or PNG, drawn into memory first and then
// written whole, so that a full disk leaves an old picture as it was.

#include <QByteArray>
#include <QImage>
#include <QSizeF>
#include <QString>
#include <functional>
#include <vector>

class QGraphicsScene;
class QPainter;
class QWidget;

using PictureDrawing = std::function<void(QPainter&)>;

// The picture that `draw` paints on a canvas of `size` units, as an SVG file's bytes.
QByteArray svgPicture(QSizeF size, const QString& title, const PictureDrawing& draw);
// The same as a PNG file's bytes, `scale` pixels per unit, on white.
QByteArray pngPicture(QSizeF size, double scale, QImage::Format format, const PictureDrawing& draw);

// Empty when the bytes were written whole; else the reason in plain words.
QString writePictureFile(const QString& path, const QByteArray& bytes);

// The scenes side by side, SVG or PNG by the name's suffix; empty or the reason, as above.
QString writePicture(const QString& path, const std::vector<QGraphicsScene*>& scenes,
                     const QString& title);

// Asks for the file's name (offering suggestedName), writes it and says why when it fails.
void exportPicture(QWidget* owner, const QString& suggestedName,
                   const std::vector<QGraphicsScene*>& scenes);
