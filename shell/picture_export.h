#pragma once
// Writing drawn scenes to a picture file for slides: SVG or PNG by the name's suffix, the
// scenes side by side.

#include <QString>
#include <vector>

class QGraphicsScene;
class QWidget;

// False when the file cannot be written.
bool writePicture(const QString& path, const std::vector<QGraphicsScene*>& scenes,
                  const QString& title);

// Asks for the file's name (offering suggestedName), writes it and says so when it fails.
void exportPicture(QWidget* owner, const QString& suggestedName,
                   const std::vector<QGraphicsScene*>& scenes);
