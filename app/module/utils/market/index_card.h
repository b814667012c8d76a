// One card of the index carousel as a painted item: the index's name, last
// price, change and change rate in the colour of its change, on a tint of
// that colour that is stronger while the card is selected. When the figures
// change the tint fades in again from transparent; a change of selection
// only changes the tint's strength. Under the card, while the charts show, a
// small pointer in the card's tint.
//
// The item lays its texts out when its values change, never in a paint.
#pragma once

#include "app_theme/index_slides_style.h"

#include <QColor>
#include <QFont>
#include <QRectF>
#include <QString>

class QPainter;

namespace qorvi::module::market {

struct IndexCardValues {
  QString name;
  // 0 when the snapshot has none; the change rate in percent.
  double last = 0;
  double change = 0;
  double changeRate = 0;
  // The rise/fall colour of the change and the card's tint (that colour at
  // the selected or plain alpha).
  QColor color;
  QColor bgColor;
  bool showArrow = true;
  bool selected = false;
};

class IndexCard final {
public:
  // A new card starts its fade at the tint's own opacity, so it fades in
  // over a little less than the full time.
  IndexCard(IndexCardValues values, qint64 nowMs, const QFont& base, const theme::IndexSlidesStyle& style);

  // New values: figures that differ restart the fade from transparent; a
  // new tint keeps the fade where it is.
  void update(IndexCardValues values, qint64 nowMs);

  [[nodiscard]] const IndexCardValues& values() const { return _values; }
  [[nodiscard]] const QString& lastText() const { return _lastText; }
  [[nodiscard]] const QString& changeText() const { return _changeText; }
  [[nodiscard]] const QString& changeRateText() const { return _changeRateText; }
  // The name's size after shrinking to fit, and whether it still needed an ellipsis.
  [[nodiscard]] int namePixelSize() const { return _namePixelSize; }
  [[nodiscard]] const QString& shownName() const { return _shownName; }

  // The fade's progress, 0 … 1, and the tint's shown opacity.
  [[nodiscard]] double fade(qint64 nowMs) const;
  [[nodiscard]] double tintOpacity(qint64 nowMs) const;
  [[nodiscard]] bool isFading(qint64 nowMs) const { return fade(nowMs) < 1; }

  // The card's height; the pointer comes under it.
  [[nodiscard]] qreal cardHeight() const { return _cardHeight; }
  [[nodiscard]] qreal height() const { return _cardHeight + _style.pointerHeight; }
  [[nodiscard]] qreal width() const { return _style.cardWidth; }

  // Paints the card with its top-left corner at `topLeft`.
  void paint(QPainter& p, QPointF topLeft, qint64 nowMs) const;

private:
  void layout();

  QFont _base;
  theme::IndexSlidesStyle _style;
  IndexCardValues _values;
  double _fadeFrom = 0;
  qint64 _fadeStart = 0;
  QString _lastText;
  QString _changeText;
  QString _changeRateText;
  QString _shownName;
  int _namePixelSize = 13;
  qreal _nameHeight = 0;
  qreal _lastHeight = 0;
  qreal _changeHeight = 0;
  qreal _cardHeight = 0;
};

}  // namespace qorvi::module::market
