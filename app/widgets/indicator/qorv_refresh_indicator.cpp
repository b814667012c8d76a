#include "app/widgets/indicator/qorv_refresh_indicator.h"

#include "app_theme/icon_glyph.h"
#include "app_theme/app_theme.h"

#include <QPainter>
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
  if (!_screenWatch.isWatching()) {
    _screenWatch = frame::VisibilityWatcher::of(this).watch(this, [this](bool visible) {
      _onScreen = visible;
      syncTicker();
    });
  }
  syncTicker();
}

void QORVRefreshIndicator::hideEvent(QHideEvent* event) {
  QWidget::hideEvent(event);
  syncTicker();
}

void QORVRefreshIndicator::syncTicker() {
  const bool run = isVisible() && _onScreen;
  if (run == isAnimating()) return;
  if (!run) {
    _ticker.reset();
    return;
  }
  _ticker = std::make_unique<frame::Ticker>(frame::FrameClock::of(this), [this](std::chrono::milliseconds e) {
    _angle = 360.0 * qreal(e.count() % _turn.count()) / qreal(_turn.count());
    update();
  });
  _ticker->start();
}

void QORVRefreshIndicator::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::SmoothPixmapTransform);
  const QPointF centre(width() / 2.0, height() / 2.0);
  p.translate(centre);
  p.rotate(_angle);
  p.translate(-centre);
  const theme::AppTheme& theme = theme::AppTheme::of(this);
  const QColor color = _color.isSet() ? _color.resolve(theme) : theme.color().tertiaryText;
  theme::paintIconGlyph(p, QRectF(rect()), theme::glyph::refresh, _size, color);
}

}  // namespace qorvi::ui
