#include "app/widgets/indicator/qorv_refresh_indicator.h"

#include "app_theme/icon_glyph.h"
#include "app_theme/app_theme.h"

#include <QPainter>
#include <QPixmapCache>
#include <cmath>

namespace qorvi::ui {

QORVRefreshIndicator::QORVRefreshIndicator(qreal size, ThemedColor color, QWidget* parent)
    : QWidget(parent), _size(size), _color(std::move(color)) {
  setAttribute(Qt::WA_TranslucentBackground);
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  theme::AppTheme::repaintOnChange(this);
}

QSize QORVRefreshIndicator::sizeHint() const {
  const int side = int(std::ceil(_size));
  return QSize(side, side);
}

void QORVRefreshIndicator::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  _frames.shown();
}

void QORVRefreshIndicator::hideEvent(QHideEvent* event) {
  QWidget::hideEvent(event);
  _frames.sync();
}

void QORVRefreshIndicator::paintEvent(QPaintEvent*) {
  const theme::AppTheme& theme = theme::AppTheme::of(this);
  const QColor color = _color.isSet() ? _color.resolve(theme) : theme.color().tertiaryText;
  const qreal dpr = devicePixelRatioF();
  // Each step looks the same every turn: draw it once per size, colour and scale.
  const QString key = QStringLiteral("qorvi-refresh:%1:%2:%3:%4:%5x%6")
                          .arg(_size)
                          .arg(color.rgba(), 0, 16)
                          .arg(step())
                          .arg(dpr)
                          .arg(width())
                          .arg(height());
  QPixmap frame;
  if (!QPixmapCache::find(key, &frame)) {
    frame = QPixmap(QSize(int(std::ceil(width() * dpr)), int(std::ceil(height() * dpr))));
    frame.setDevicePixelRatio(dpr);
    frame.fill(Qt::transparent);
    QPainter fp(&frame);
    fp.setRenderHint(QPainter::Antialiasing);
    fp.setRenderHint(QPainter::SmoothPixmapTransform);
    const QPointF centre(width() / 2.0, height() / 2.0);
    fp.translate(centre);
    fp.rotate(angle());
    fp.translate(-centre);
    theme::paintIconGlyph(fp, QRectF(rect()), theme::glyph::refresh, _size, color);
    fp.end();
    QPixmapCache::insert(key, frame);
  }
  QPainter p(this);
  p.drawPixmap(0, 0, frame);
}

}  // namespace qorvi::ui
