// The style table of the information row of the personal and developer
// pages (`InfoTile`). Sizes are the same in every theme; colours are palette
// roles of the theme in force.
#pragma once

#include "app_theme/app_theme.h"
#include "app_theme/custom_color.h"

#include <QColor>

namespace qorvi::theme {

struct InfoTileStyle {
  // The inner margin on every side.
  int padding = 16;
  int titlePixelSize = 15;
  int valuePixelSize = 15;
  int arrowSize = 16;
  // Between the title and the value, and between the value and the arrow.
  int valueGap = 8;
  qreal divider = 0.5;
  // Over an actionable row while hovered.
  qreal hoverOverlay = 0.04;

  QColor bg;
  QColor titleFg;
  QColor valueFg;
  QColor arrowFg;
  QColor dividerFg;
  QColor hoverFg;

  [[nodiscard]] static InfoTileStyle build(const CustomColor& c) {
    InfoTileStyle t;
    t.bg = c.contentBackground;
    t.titleFg = c.primaryText;
    t.valueFg = c.secondaryText;
    t.arrowFg = c.remarksText;
    t.dividerFg = c.primaryDivider;
    t.hoverFg = c.primaryText;
    return t;
  }
};

// The table of the theme in force, made anew on each call (a handful of
// roles, read when a row lays out or paints).
[[nodiscard]] inline InfoTileStyle infoTileStyle(const AppTheme& theme) { return InfoTileStyle::build(theme.color()); }
[[nodiscard]] inline InfoTileStyle infoTileStyle(const QWidget* widget) { return infoTileStyle(AppTheme::of(widget)); }

}  // namespace qorvi::theme
