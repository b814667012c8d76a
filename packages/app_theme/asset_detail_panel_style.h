// The style table of the security detail's inline panels: the one-row
// premium, dual-counter, owner and industry strips and the US extended-hours
// block. Sizes are the same in every theme; rise and fall colours follow the
// user's reversal, so painters take them from the theme at paint time.
#pragma once

#include "app_theme/custom_color.h"

#include <QColor>
#include <chrono>

namespace qorvi::theme {

struct AssetDetailPanelStyle {
  // The one-row strips.
  qreal rowHeight = 33;
  qreal horizontalPadding = 12;
  int labelPixelSize = 12;
  int valuePixelSize = 12;
  int valueWeight = 500;
  // Between the title and the figures, and between the figures of a group.
  qreal titleGap = 8;
  qreal figureGap = 4;

  // The US block.
  qreal usHeaderHeight = 36;
  qreal usDividerWidth = 0.5;
  int usFiguresPixelSize = 16;
  int usFiguresMinPixelSize = 12;
  int usFiguresWeight = 500;
  int usTimePixelSize = 12;
  char32_t usFoldGlyph = 58902;
  qreal usFoldSize = 12;
  qreal usCellHeight = 24;
  qreal usColumnGap = 24;
  std::chrono::milliseconds usCrossFade{125};

  QColor background;
  QColor labelFg;
  QColor valueFg;
  QColor flatFg;
  QColor divider;

  [[nodiscard]] static AssetDetailPanelStyle build(const CustomColor& palette) {
    AssetDetailPanelStyle s;
    s.background = palette.panelBackground;
    s.labelFg = palette.secondaryText;
    s.valueFg = palette.primaryText;
    s.flatFg = palette.flat;
    s.divider = palette.primaryDivider;
    return s;
  }
};

}  // namespace qorvi::theme
