#include "app/module/utils/market/page_marks.h"

#include "app_theme/app_theme.h"

#include <QPainter>
#include <QPainterPath>
#include <QVariantAnimation>
#include <cmath>

namespace qorvi::module::market {

PageMarks::PageMarks(QWidget* parent) : QWidget(parent), _animation(new QVariantAnimation(this)) {
  setObjectName(QStringLiteral("indexPageMarks"));
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  _animation->setStartValue(0.0);
  _animation->setEndValue(1.0);
  _animation->setDuration(_style.markMs);
  connect(_animation, &QVariantAnimation::valueChanged, this, [this] { update(); });
  (void)theme::AppTheme::repaintOnChange(this);
}

void PageMarks::setPages(int count, int current) {
  if (count == _count && current == _current) return;
  _previous = count == _count ? _current : current;
  _count = count;
  _current = current;
  _animation->stop();
  if (_previous != _current) _animation->start();
  updateGeometry();
  update();
}

QSize PageMarks::sizeHint() const {
  return {int(std::ceil(_count * (_style.markWidth + 2 * _style.markMargin))),
          int(std::ceil(_style.markHeight + _style.marksPaddingBottom))};
}

qreal PageMarks::widthOf(int index) const {
  const qreal t = _animation->state() == QAbstractAnimation::Running ? _animation->currentValue().toReal() : 1.0;
  const qreal from = index == _previous ? _style.currentMarkWidth : _style.markWidth;
  const qreal to = index == _current ? _style.currentMarkWidth : _style.markWidth;
  return from + (to - from) * t;
}

QRectF PageMarks::markRect(int index) const {
  qreal total = 0;
  for (int i = 0; i < _count; ++i) total += widthOf(i) + 2 * _style.markMargin;
  qreal x = (width() - total) / 2;
  for (int i = 0; i < index; ++i) x += widthOf(i) + 2 * _style.markMargin;
  return QRectF(x + _style.markMargin, 0, widthOf(index), _style.markHeight);
}

void PageMarks::paintEvent(QPaintEvent*) {
  const theme::IndexSlidesStyle colours = theme::IndexSlidesStyle::build(theme::AppTheme::of(this).color());
  QColor muted = colours.mark;
  muted.setAlphaF(float(muted.alphaF() * _style.markOpacity));
  const qreal t = _animation->state() == QAbstractAnimation::Running ? _animation->currentValue().toReal() : 1.0;
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  for (int i = 0; i < _count; ++i) {
    const QColor from = i == _previous ? colours.currentMark : muted;
    const QColor to = i == _current ? colours.currentMark : muted;
    const QColor c = QColor::fromRgbF(float(from.redF() + (to.redF() - from.redF()) * t),
                                      float(from.greenF() + (to.greenF() - from.greenF()) * t),
                                      float(from.blueF() + (to.blueF() - from.blueF()) * t),
                                      float(from.alphaF() + (to.alphaF() - from.alphaF()) * t));
    QPainterPath path;
    path.addRoundedRect(markRect(i), _style.markRadius, _style.markRadius);
    p.fillPath(path, c);
  }
}

}  // namespace qorvi::module::market
