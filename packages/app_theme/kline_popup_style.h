// The style table of the bottom bar's K-line pop-up: a card with a border
// and a soft shadow around the security's strip and its intraday chart.
// Sizes are the same in every theme; colours are palette roles.
#pragma once

#include "app_theme/custom_color.h"

#include <QColor>
#include <QPointF>

namespace qorvi::theme {

struct KLinePopupStyle {
  qreal radius = 8;
  qreal borderWidth = 0.5;
  QColor shadow{QColor::fromRgba(0x1A000000)};
  QPointF shadowOffset{0, 3};
  qreal shadowBlur = 13;
  qreal shadowSpread = 4;
  int stripHeight = 31;
  int stripMargin = 10;
  qreal dividerHeight = 0.5;
  int belowDivider = 8;
  int chartMargin = 4;
  QColor background;
  QColor border;
  QColor divider;

  [[nodiscard]] static KLinePopupStyle build(const CustomColor& palette) {
    KLinePopupStyle s;
    s.background = palette.contentBackground;
    s.border = palette.extra17;
    s.divider = palette.primaryDivider;
    return s;
  }
};

}  // namespace qorvi::theme
