// The style table of the one-line trade account label: type badge, alias,
// number and the account switch glyph. Sizes are the same in every theme;
// colours are palette roles, the signed-in ones apart from the signed-out grey.
#pragma once

#include "app_theme/custom_color.h"

#include <QColor>

namespace qorvi::theme {

struct AccountInfoStyle {
  qreal height = 24;
  qreal badgeFontSize = 10;
  qreal badgePaddingX = 3;
  qreal badgeHeight = 16;
  qreal badgeRadius = 2;
  qreal badgeBorder = 0.5;
  qreal textFontSize = 14;
  qreal gap = 8;
  qreal switchSlot = 22;
  qreal switchGlyphSize = 12;
  char32_t switchGlyph = 0xE630;

  QColor accent;
  QColor text;
  QColor signedOut;

  [[nodiscard]] static AccountInfoStyle build(const CustomColor& palette) {
    AccountInfoStyle s;
    s.accent = palette.primary;
    s.text = palette.primaryText;
    s.signedOut = palette.grey;
    return s;
  }
};

}  // namespace qorvi::theme
