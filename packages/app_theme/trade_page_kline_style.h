// The trade page's security header: the tag, the name (14 px, 12 px from 15
// characters, at most 140 wide), the market-time line 3 below (10 px) with
// the level label 8 further in the system blue, and the 26 × 26 refresh and
// chart buttons 14 apart with their 16-px glyphs. Sizes are the same in
// every theme; the colours are palette roles read at paint time.
#pragma once

#include "app_theme/custom_color.h"

#include <QColor>

namespace qorvi::theme {

struct TradePageKLineStyle {
  int namePixelSize = 14;
  int longNamePixelSize = 12;
  int longNameLength = 15;
  int nameMaxWidth = 140;
  int nameGap = 4;
  int lineGap = 3;
  int timePixelSize = 10;
  int levelGap = 8;
  int buttonSize = 26;
  qreal buttonRadius = 2;
  int glyphPixelSize = 16;
  int buttonGap = 14;
  int verticalPadding = 8;
  int refreshTurnMs = 500;
  int refreshSettleMs = 200;
  char32_t refreshGlyph = 0xE67F;  // 59007
  char32_t chartGlyph = 0xE6E8;    // 59112
  QColor levelFg{QColor::fromRgba(0xFF007AFF)};

  struct Colors {
    QColor buttonBg;
    QColor refreshFg;
    QColor chartFg;
    QColor chartShownFg;
    QColor nameFg;
    QColor timeFg;
  };
  [[nodiscard]] static Colors colors(const CustomColor& c) {
    return {c.placeholderBackground, c.secondaryText, c.primaryText, c.primary, c.primaryText, c.secondaryText};
  }
};

}  // namespace qorvi::theme
