// The trade tab's page for a user without a trading account: its 44-high
// app bar, the two account buttons with their links, the agreement link and
// the footer line. Sizes are the same in every theme; colours are palette
// roles read at paint time.
#pragma once

#include "app_theme/custom_color.h"

#include <QColor>

namespace qorvi::theme {

struct NoAccountPageStyle {
  qreal appBarHeight = 44;
  int titlePixelSize = 18;
  qreal actionIconPx = 22;
  int actionGap = 16;
  qreal sideInset = 20;
  int buttonPixelSize = 16;
  int buttonPaddingV = 11;
  qreal buttonGap = 14;
  qreal outlineTopPadding = 14;
  qreal outlineBottomPadding = 10;
  qreal outlineRadius = 44;
  qreal outlineBorder = 1;
  qreal linksGap = 6;
  int linkPixelSize = 13;
  qreal linkLineHeight = 2;
  qreal linkDividerWidth = 0.5;
  qreal linkDividerHeight = 14;
  qreal linkDividerGap = 20;
  int policyPixelSize = 12;
  int footerPadding = 8;
  // The free space above the buttons against the space below them.
  int upperWeight = 2;
  int lowerWeight = 1;

  struct Colors {
    QColor panelBg;
    QColor barBg;
    QColor title;
    QColor highlight;
    QColor link;
    QColor divider;
  };
  [[nodiscard]] static Colors colors(const CustomColor& c) {
    return {c.panelBackground, c.background, c.primaryText, c.accentText, c.accentText, c.secondaryDivider};
  }
};

}  // namespace qorvi::theme
