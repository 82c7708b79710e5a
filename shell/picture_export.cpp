/*
 * Turns graphics scenes into SVG or PNG bytes and puts them in a file. An export asks for a path,
 * measures the scenes laid out in a row, paints them through a callback onto an SVG generator or
 * an image, and passes the finished bytes to writeFileWhole. The functions that make the bytes
 * know nothing of scenes, so they serve any drawing. A failure to write comes back as text and
 * reaches the user in exportPicture.
 */
#include "picture_export.h"

#include <QBuffer>
#include <QFile>
#include <QFileDialog>
#include <QGraphicsItem>
#include <QGraphicsScene>
#include <QImage>
#include <QMessageBox>
#include <QPainter>
#include <QSvgGenerator>
#include <algorithm>

#include "whole_file.h"

namespace {

constexpr double Gap = 24;      // between two scenes
constexpr double PngScale = 2;  // pixels per scene unit, sharp on a projector

// Scenes of 100 by 50 and 60 by 80 need 184 by 80: the widths and one gap add up, the greatest
// height counts. paint() steps along by the same widths and gap, so the two must change together.
QSizeF sizeOf(const std::vector<QGraphicsScene*>& scenes) {
    double width = 0, height = 0;
    for (const QGraphicsScene* scene : scenes) {
        width += (width > 0 ? Gap : 0) + scene->sceneRect().width();
        height = std::max(height, scene->sceneRect().height());
    }
    return {width, height};
}

// Drawn afresh, not from the items' cached pixels, so that an SVG holds text and curves.
void paint(QPainter& painter, const std::vector<QGraphicsScene*>& scenes) {
    double x = 0;
    for (QGraphicsScene* scene : scenes) {
        // One list serves both loops, so that modes[i] goes back to the item it came from.
        const QList<QGraphicsItem*> items = scene->items();
        std::vector<QGraphicsItem::CacheMode> modes;
        for (QGraphicsItem* item : items) {
            modes.push_back(item->cacheMode());
            item->setCacheMode(QGraphicsItem::NoCache);
        }
        QRectF source = scene->sceneRect();
        // Source and target have the same size, so nothing is scaled. A scene rectangle may start
        // anywhere, even at negative coordinates; its top left corner lands at (x, 0).
        scene->render(&painter, QRectF(QPointF(x, 0), source.size()), source);
        for (std::size_t i = 0; i < modes.size(); ++i)
            items[static_cast<qsizetype>(i)]->setCacheMode(modes[i]);
        x += source.width() + Gap;
    }
}

}  // namespace

QByteArray svgPicture(QSizeF size, const QString& title, const PictureDrawing& draw) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QSvgGenerator svg;
    svg.setOutputDevice(&buffer);
    // The size is rounded to whole units, while the view box keeps the exact one, so the drawing's
    // coordinates need no adjusting.
    svg.setSize(size.toSize());
    svg.setViewBox(QRectF(QPointF(0, 0), size));
    svg.setTitle(title);
    QPainter painter(&svg);
    draw(painter);
    // The generator completes its document when painting ends, so the bytes must not be used
    // before this.
    painter.end();
    return bytes;
}

QByteArray pngPicture(QSizeF size, double scale, QImage::Format format,
                      const PictureDrawing& draw) {
    // 184 by 80 units at scale 2 make 368 by 160 pixels. An empty size is raised to one pixel,
    // since a QImage without pixels cannot be painted on.
    QImage image((size * scale).toSize().expandedTo({1, 1}), format);
    // A new QImage starts with undefined pixels, so it must be filled before anything is drawn.
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    // From here on the drawing works in units, as it does for SVG.
    painter.scale(scale, scale);
    draw(painter);
    painter.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

QString writePictureFile(const QString& path, const QByteArray& bytes) {
    return QString::fromLocal8Bit(
        writeFileWhole(QFile::encodeName(path).toStdString(),
                       std::string_view(bytes.data(), static_cast<std::size_t>(bytes.size())))
            .c_str());
}

QString writePicture(const QString& path, const std::vector<QGraphicsScene*>& scenes,
                     const QString& title) {
    QSizeF size = sizeOf(scenes);
    auto draw = [&scenes](QPainter& painter) { paint(painter, scenes); };
    // The case of the suffix does not matter; a name with any other suffix, or none, gets PNG
    // bytes.
    return writePictureFile(path, path.endsWith(".svg", Qt::CaseInsensitive)
                                      ? svgPicture(size, title, draw)
                                      : pngPicture(size, PngScale, QImage::Format_ARGB32, draw));
}

void exportPicture(QWidget* owner, const QString& suggestedName,
                   const std::vector<QGraphicsScene*>& scenes) {
    QFileDialog dialog(owner, "Export Picture", suggestedName,
                       "SVG pictures (*.svg);;PNG pictures (*.png)");
    dialog.setOptions(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setDefaultSuffix("svg");
    // The suffix is added to a name typed without one, and writePicture() picks the format by
    // suffix, so it has to follow the chosen filter.
    QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, [&dialog](const QString& f) {
        dialog.setDefaultSuffix(f.startsWith("PNG") ? "png" : "svg");
    });
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
    QString path = dialog.selectedFiles().first();
    QString reason = writePicture(path, scenes, owner->windowTitle());
    if (!reason.isEmpty())
        QMessageBox::warning(owner, "Quillon",
                             "The picture could not be written to " + path + ": " + reason + ".");
}
