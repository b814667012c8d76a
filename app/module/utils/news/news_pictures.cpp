#include "app/module/utils/news/news_pictures.h"

#include "app_theme/app_theme.h"

#include <QPainter>
#include <QPixmapCache>
#include <QSvgRenderer>
#include <QWidget>

namespace qorvi::module::news {

QPixmap newsPicture(const QString& path, QSize size, const QWidget& context) {
  const QString file = QStringLiteral(":/") + theme::AppTheme::of(&context).assets(path);
  const qreal dpr = context.devicePixelRatioF();
  const QString key =
      QStringLiteral("news:%1:%2x%3@%4").arg(file).arg(size.width()).arg(size.height()).arg(dpr);
  QPixmap pixmap;
  if (QPixmapCache::find(key, &pixmap)) return pixmap;
  QSvgRenderer renderer(file);
  if (!renderer.isValid()) return {};
  pixmap = QPixmap(size * dpr);
  pixmap.setDevicePixelRatio(dpr);
  pixmap.fill(Qt::transparent);
  {
    QPainter p(&pixmap);
    renderer.render(&p, QRectF(QPointF(0, 0), QSizeF(size)));
  }
  QPixmapCache::insert(key, pixmap);
  return pixmap;
}

}  // namespace qorvi::module::news
