#include "app/module/utils/market/index_card.h"

#include "app/core/utils/formatter/decimal_formatter.h"
#include "app/core/utils/formatter/percent_formatter.h"
#include "app_theme/text_style.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>

namespace qorvi::module::market {

namespace {

// "--" for 0, as the cards show a missing figure.
const core::DecimalFormatter& lastFormatter() {
  static const core::DecimalFormatter f({.floatDigits = 2, .keepTailZero = true, .notAllowZero = true});
  return f;
}

const core::DecimalFormatter& changeFormatter() {
  static const core::DecimalFormatter f(
      {.floatDigits = 2, .keepTailZero = true, .withSymbol = true, .notAllowZero = true});
  return f;
}

QFont sized(const QFont& base, int pixelSize, int weight) {
  return theme::TextStyle{.pixelSize = pixelSize, .weight = weight}.font(base);
}

bool sameFigures(const IndexCardValues& a, const IndexCardValues& b) {
  return a.last == b.last && a.change == b.change && a.changeRate == b.changeRate;
}

}  // namespace

IndexCard::IndexCard(IndexCardValues values, qint64 nowMs, const QFont& base, const theme::IndexSlidesStyle& style)
    : _base(base), _style(style), _values(std::move(values)), _fadeFrom(_values.bgColor.alphaF()), _fadeStart(nowMs) {
  layout();
}

void IndexCard::update(IndexCardValues values, qint64 nowMs) {
  if (!sameFigures(values, _values)) {
    _fadeFrom = 0;
    _fadeStart = nowMs;
  }
  const bool relayout = values.name != _values.name || !sameFigures(values, _values);
  _values = std::move(values);
  if (relayout) layout();
}

double IndexCard::fade(qint64 nowMs) const {
  const double elapsed = double(std::max<qint64>(0, nowMs - _fadeStart)) / std::max(1, _style.fadeMs);
  return std::min(1.0, _fadeFrom + elapsed);
}

double IndexCard::tintOpacity(qint64 nowMs) const { return _values.bgColor.alphaF() * fade(nowMs); }

void IndexCard::layout() {
  _lastText = lastFormatter().format(_values.last);
  _changeText = changeFormatter().format(_values.change);
  _changeRateText = core::PercentFormatter::changeRate().format(_values.changeRate);

  // The name shrinks a point at a time to fit, then takes an ellipsis.
  const qreal room = _style.cardWidth - 2 * _style.namePaddingH;
  _namePixelSize = _style.nameMaxPixelSize;
  while (_namePixelSize > _style.nameMinPixelSize &&
         QFontMetricsF(sized(_base, _namePixelSize, _style.textWeight)).horizontalAdvance(_values.name) > room) {
    --_namePixelSize;
  }
  const QFontMetricsF nameMetrics(sized(_base, _namePixelSize, _style.textWeight));
  _shownName = nameMetrics.elidedText(_values.name, Qt::ElideRight, room);
  // Line height 1.0 for the name; the figures at their font's own spacing.
  _nameHeight = _namePixelSize;
  _lastHeight = QFontMetricsF(sized(_base, _style.lastPixelSize, _style.textWeight)).height();
  _changeHeight = QFontMetricsF(sized(_base, _style.changePixelSize, _style.textWeight)).height();
  _cardHeight = _style.cardPaddingTop + _nameHeight + _style.lastPaddingTop + _lastHeight + _style.lastPaddingBottom +
                _changeHeight + _style.cardPaddingBottom;
}

void IndexCard::paint(QPainter& p, QPointF topLeft, qint64 nowMs) const {
  const QRectF card(topLeft, QSizeF(_style.cardWidth, _cardHeight));
  QColor tint = _values.bgColor;
  tint.setAlphaF(float(tintOpacity(nowMs)));
  QPainterPath shape;
  shape.addRoundedRect(card, _style.cardRadius, _style.cardRadius);
  p.fillPath(shape, tint);

  qreal y = card.top() + _style.cardPaddingTop;
  p.setPen(_values.color);
  p.setFont(sized(_base, _namePixelSize, _style.textWeight));
  p.drawText(QRectF(card.left() + _style.namePaddingH, y, card.width() - 2 * _style.namePaddingH, _nameHeight),
             Qt::AlignCenter, _shownName);
  y += _nameHeight + _style.lastPaddingTop;
  p.setFont(sized(_base, _style.lastPixelSize, _style.textWeight));
  p.drawText(QRectF(card.left(), y, card.width(), _lastHeight), Qt::AlignCenter, _lastText);
  y += _lastHeight + _style.lastPaddingBottom;
  // Change and rate with the free width spread evenly around them.
  const QFont small = sized(_base, _style.changePixelSize, _style.textWeight);
  const QFontMetricsF fm(small);
  const qreal left = card.left() + _style.changePaddingH;
  const qreal width = card.width() - 2 * _style.changePaddingH;
  const qreal a = fm.horizontalAdvance(_changeText);
  const qreal b = fm.horizontalAdvance(_changeRateText);
  const qreal gap = std::max<qreal>(0, (width - a - b) / 3);
  p.setFont(small);
  p.drawText(QRectF(left + gap, y, a, _changeHeight), Qt::AlignCenter, _changeText);
  p.drawText(QRectF(left + 2 * gap + a, y, b, _changeHeight), Qt::AlignCenter, _changeRateText);

  if (_values.showArrow && _values.selected) {
    // The pointer: from the card's bottom corners' span to the middle below.
    const qreal cx = card.center().x();
    QPainterPath pointer;
    pointer.moveTo(cx - _style.pointerWidth / 2, card.bottom());
    pointer.lineTo(cx, card.bottom() + _style.pointerHeight);
    pointer.lineTo(cx + _style.pointerWidth / 2, card.bottom());
    pointer.closeSubpath();
    p.fillPath(pointer, tint);
  }
}

}  // namespace qorvi::module::market
