#include "app/widgets/status/themed_picture.h"

#include "app_theme/app_theme.h"
#include "app_theme/svg_icon.h"

#include <QImageReader>
#include <QPainter>
#include <QPixmapCache>
#include <cmath>

namespace qorvi::ui {

ThemedPicture::ThemedPicture(QString path, Fit fit, int extent, QWidget* parent)
    : QWidget(parent), _path(std::move(path)), _fit(fit), _extent(extent) {
  setAttribute(Qt::WA_TranslucentBackground);
  QPointer<ThemedPicture> self(this);
  theme::AppTheme::watch(this, [self](theme::AppTheme&) {
    if (!self) return;
    self->updateGeometry();
    self->update();
  });
}

QString ThemedPicture::resolvedPath() const { return theme::assetFile(theme::AppTheme::of(this).assets(_path)); }

QSize ThemedPicture::sizeHint() const {
  const QSize natural = QImageReader(resolvedPath()).size();
  if (!natural.isValid() || natural.isEmpty()) return QSize(_extent, _extent);
  if (_fit == Fit::width) {
    return QSize(_extent, int(std::lround(qreal(_extent) * natural.height() / natural.width())));
  }
  return QSize(int(std::lround(qreal(_extent) * natural.width() / natural.height())), _extent);
}

void ThemedPicture::paintEvent(QPaintEvent*) {
  const QString file = resolvedPath();
  const qreal ratio = devicePixelRatioF();
  const QSize target = (QSizeF(size()) * ratio).toSize();
  const QString key = QStringLiteral("themed_picture:%1:%2x%3").arg(file).arg(target.width()).arg(target.height());
  QPixmap pixmap;
  if (!QPixmapCache::find(key, &pixmap)) {
    QImageReader reader(file);
    reader.setScaledSize(target);
    pixmap = QPixmap::fromImageReader(&reader);
    if (pixmap.isNull()) return;
    pixmap.setDevicePixelRatio(ratio);
    QPixmapCache::insert(key, pixmap);
  }
  QPainter painter(this);
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  painter.drawPixmap(rect(), pixmap);
}

}  // namespace qorvi::ui
