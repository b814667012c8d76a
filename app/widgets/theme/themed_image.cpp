#include "app/widgets/theme/themed_image.h"

#include "app_theme/app_theme.h"
#include "app_theme/styles.h"
#include "app_theme/svg_icon.h"

#include <QPainter>
#include <QPixmapCache>

namespace qorvi::ui {

namespace {
const QString kThemedPlaceholder = QStringLiteral("[themed]");
}  // namespace

ThemedImage::ThemedImage(QString path, QWidget* parent) : QWidget(parent), _path(std::move(path)) {
  const int side = theme::AppTheme::of(parent).styles().themedContent.imageSide;
  setFixedSize(side, side);
  theme::AppTheme::repaintOnChange(this);
}

QString ThemedImage::resolvedPath() const {
  QString out = _path;
  return out.replace(kThemedPlaceholder, theme::AppTheme::of(this).themeType().name());
}

void ThemedImage::paintEvent(QPaintEvent*) {
  const QString file = theme::assetFile(resolvedPath());
  QPixmap image;
  if (!QPixmapCache::find(file, &image)) {
    if (!image.load(file)) return;
    QPixmapCache::insert(file, image);
  }
  QPainter p(this);
  // Cover: scale to fill the box, crop what overflows, centred.
  const QSizeF scaled = QSizeF(image.size()).scaled(QSizeF(size()), Qt::KeepAspectRatioByExpanding);
  const QRectF target((width() - scaled.width()) / 2, (height() - scaled.height()) / 2, scaled.width(),
                      scaled.height());
  p.setClipRect(rect());
  p.drawPixmap(target, image, QRectF(image.rect()));
}

Logo::Logo(QColor color, qreal size, bool themed, QWidget* parent)
    : QWidget(parent), _color(std::move(color)), _size(size), _themed(themed) {
  setFixedSize(sizeHint());
  if (_themed) theme::AppTheme::repaintOnChange(this);
}

QString Logo::resolvedPath() const {
  return _themed ? theme::AppTheme::of(this).svg(QStringLiteral("assets/images/[theme]/logo.svg"))
                 : QStringLiteral("assets/images/white/logo.svg");
}

QSize Logo::sizeHint() const {
  const int side = qCeil(_size);
  return {side, side};
}

void Logo::paintEvent(QPaintEvent*) {
  QPainter p(this);
  theme::paintTintedSvg(p, QRectF(0, 0, _size, _size), resolvedPath(), _color);
}

}  // namespace qorvi::ui
