// The tip shown while the network is down, in its two forms: a banner (a
// faint warning tint over the width, the tips icon, a line under it) and an
// inline line of text. The warning red is the same in every theme.
#pragma once

#include <QColor>

#include "app_theme/custom_color.h"

namespace qorvi::theme {

struct NoNetTipStyle {
  int height = 32;
  qreal bannerPadding = 12;
  qreal iconSize = 14;
  qreal iconGap = 4;
  qreal bannerTextSize = 12;
  qreal inlineTextSize = 14;
  qreal borderWidth = 0.5;
  // The banner's ground is the warning colour at this opacity.
  qreal bannerOpacity = 0.1;

  QColor warningFg;
  QColor linkFg;
  QColor inlineBg;
  QColor bannerLine;

  [[nodiscard]] static NoNetTipStyle build(const CustomColor& c) {
    NoNetTipStyle s;
    s.warningFg = c.lightRed;
    s.linkFg = c.primary;
    s.inlineBg = c.panelBackground;
    s.bannerLine = c.primaryDivider;
    return s;
  }
};

}  // namespace qorvi::theme
