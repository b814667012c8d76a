#include "app_theme/svg_icon.h"

#include <QFile>
#include <QPainter>
#include <QPixmapCache>
#include <QSvgRenderer>

namespace qorvi::theme {

QString assetFile(const QString& assetPath) {
  if (assetPath.startsWith(QLatin1Char(':')) || assetPath.startsWith(QLatin1Char('/'))) return assetPath;
  const QString resource = QStringLiteral(":/") + assetPath;
  return QFile::exists(resource) ? resource : assetPath;
}

QPixmap tintedSvg(const QString& path, QSize size, const QColor& color, qreal devicePixelRatio) {
  if (size.isEmpty()) return {};
  const QString key = QStringLiteral("qorvi-svg:%1:%2x%3:%4:%5")
                          .arg(path)
                          .arg(size.width())
                          .arg(size.height())
                          .arg(color.isValid() ? color.rgba() : 0u, 0, 16)
                          .arg(devicePixelRatio);
  QPixmap pixmap;
  if (QPixmapCache::find(key, &pixmap)) return pixmap;

  QSvgRenderer renderer(assetFile(path));
  if (!renderer.isValid()) return {};
  const QSize pixels = (QSizeF(size) * devicePixelRatio).toSize();
  QImage image(pixels, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  {
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    renderer.render(&p, QRectF(QPointF(0, 0), QSizeF(pixels)));
    if (color.isValid()) {
      p.setCompositionMode(QPainter::CompositionMode_SourceIn);
      p.fillRect(image.rect(), color);
    }
  }
  image.setDevicePixelRatio(devicePixelRatio);
  pixmap = QPixmap::fromImage(std::move(image));
  QPixmapCache::insert(key, pixmap);
  return pixmap;
}

void paintTintedSvg(QPainter& painter, const QRectF& target, const QString& path, const QColor& color) {
  const qreal dpr = painter.device() != nullptr ? painter.device()->devicePixelRatioF() : 1.0;
  const QPixmap pixmap = tintedSvg(path, target.size().toSize(), color, dpr);
  if (!pixmap.isNull()) painter.drawPixmap(target, pixmap, QRectF(QPointF(0, 0), QSizeF(pixmap.size())));
}

}  // namespace qorvi::theme
