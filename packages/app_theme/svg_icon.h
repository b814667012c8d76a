// Vector icons tinted with a palette colour: the colour painted through the
// image's shape (source-in). Pixmaps are cached in QPixmapCache by path,
// size, colour and pixel ratio, so repainting a list of icons renders each
// distinct one once.
#pragma once

#include <QColor>
#include <QPixmap>
#include <QSize>
#include <QString>

class QPainter;
class QRectF;

namespace qorvi::theme {

// A resource or file path as an asset path names it: "assets/x.svg" is the
// resource ":/assets/x.svg" when that exists, else the path itself.
[[nodiscard]] QString assetFile(const QString& assetPath);

// The image at `path` rendered to `size` logical pixels at `devicePixelRatio`
// and tinted with `color`; an invalid colour leaves the image's own colours.
// A null pixmap when the image cannot be read.
[[nodiscard]] QPixmap tintedSvg(const QString& path, QSize size, const QColor& color, qreal devicePixelRatio = 1.0);

// Paints the tinted image into `target`.
void paintTintedSvg(QPainter& painter, const QRectF& target, const QString& path, const QColor& color);

}  // namespace qorvi::theme
