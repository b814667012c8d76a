// The style table of the security detail's clickable section title bar:
// title, subtitle and forward arrow on a translucent section band with a
// divider line above and below. Sizes are the same in every theme.
#pragma once

#include "app_theme/custom_color.h"

#include <QColor>

namespace qorvi::theme {

struct SectionHeaderStyle {
  qreal height = 28;
  qreal bottomMargin = 12;
  qreal horizontalPadding = 12;
  qreal titleSize = 14;
  qreal subtitleSize = 12;
  qreal arrowSize = 14;
  char32_t arrowGlyph = 0xE611;  // 58897
  qreal bandOpacity = 0.4;
  qreal lineWidth = 1;

  QColor band;
  QColor line;
  QColor title;
  QColor subtitle;

  [[nodiscard]] static SectionHeaderStyle build(const CustomColor& palette) {
    SectionHeaderStyle s;
    s.band = palette.tintBackground;
    s.band.setAlphaF(s.band.alphaF() * s.bandOpacity);
    s.line = palette.secondaryDivider;
    s.title = palette.primaryText;
    s.subtitle = palette.tertiaryText;
    return s;
  }
};

}  // namespace qorvi::theme
