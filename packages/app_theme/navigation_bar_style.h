// The tab layout's bottom bar: four fixed tabs, each an icon over its label.
// Sizes are the same in every theme; colours are palette roles read at paint
// time.
#pragma once

#include "app_theme/custom_color.h"

#include <QColor>

namespace qorvi::theme {

struct NavigationBarStyle {
  qreal barHeight = 56;
  qreal iconSize = 22;
  qreal iconBoxWidth = 24;
  qreal iconBoxHeight = 26;
  qreal iconBottomMargin = 2;
  int labelPixelSize = 11;
  // The elevation's shadow above the bar.
  qreal shadowHeight = 3;
  int shadowAlpha = 28;

  struct Colors {
    QColor barBg;
    QColor selected;
    QColor unselected;
  };
  [[nodiscard]] static Colors colors(const CustomColor& c) { return {c.contentBackground, c.primary, c.tertiaryText}; }
};

}  // namespace qorvi::theme
