// The style table of the security detail's compact K-line panel: the period
// bar, the fixed chart height, the pad row and the slide of the chart. Sizes
// are the same in every theme; the panel takes the panel background.
#pragma once

#include "app_theme/custom_color.h"

#include <QColor>
#include <chrono>

namespace qorvi::theme {

struct SmallKLineStyle {
  qreal barHeight = 32;
  qreal mainHeight = 202;
  qreal secondaryRatio = 0.25;
  qreal headerTextSize = 11;
  qreal padRowHeight = 26;
  qreal bottomMargin = 8;
  std::chrono::milliseconds slide{250};

  QColor background;

  [[nodiscard]] static SmallKLineStyle build(const CustomColor& palette) {
    SmallKLineStyle s;
    s.background = palette.panelBackground;
    return s;
  }
};

}  // namespace qorvi::theme
