// The style table of the news and announcement windows: the list's width
// rule, its rows (title over source and time) and the loading row. Sizes are
// the same in every theme; colours are palette roles but the selection tint.
#pragma once

#include "app_theme/custom_color.h"

#include <QColor>

namespace qorvi::theme {

struct InfoDetailStyle {
  // The list is listBase wide up to a window of listGrowFrom, then grows by a
  // quarter of every pixel beyond, up to listMax.
  qreal listBase = 280;
  qreal listGrowFrom = 890;
  qreal listGrowRate = 0.25;
  qreal listMax = 360;
  qreal dividerWidth = 1;
  qreal rowHeight = 92;
  qreal rowPaddingH = 16;
  qreal rowPaddingV = 14;
  qreal titleSize = 14;
  qreal metaSize = 12;
  qreal metaGap = 5;
  qreal loadingRowHeight = 40;
  // Pixels before the end of the list at which the next page is asked for.
  qreal loadMoreDistance = 50;

  QColor background;
  QColor hover;
  QColor selected{QColor::fromRgbF(0, 122 / 255.0, 1.0, 0.08)};
  QColor title;
  QColor meta;
  QColor divider;

  [[nodiscard]] static InfoDetailStyle build(const CustomColor& palette) {
    InfoDetailStyle s;
    s.background = palette.background;
    s.hover = palette.hoverBackground;
    s.title = palette.primaryText;
    s.meta = palette.secondaryText;
    s.divider = palette.primaryDivider;
    return s;
  }
};

}  // namespace qorvi::theme
