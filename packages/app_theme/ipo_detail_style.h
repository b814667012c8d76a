// The style table of the IPO detail page: the title and key figures, the
// subscription timeline, the tab bar, the four cards of the subscription tab
// and the bottom bar. Sizes are the same in every theme; colours are palette
// roles.
#pragma once

#include "app_theme/custom_color.h"

#include <QColor>

namespace qorvi::theme {

struct IpoDetailStyle {
  qreal horizontalPadding = 12;

  // Title and price.
  qreal titleRowHeight = 36;
  qreal codeTextSize = 16;
  qreal nameTextSize = 16;
  qreal nameGap = 8;
  qreal refreshBox = 22;
  qreal refreshIcon = 18;
  qreal flagWidth = 15;
  qreal flagGap = 8;
  qreal priceRowHeight = 40;
  qreal priceTextSize = 26;
  qreal priceUnitSize = 12;
  qreal priceUnitGap = 4;

  // Key figures: two rows of two items.
  qreal figureRowHeight = 26;
  qreal figureTextSize = 13;
  qreal figureGap = 6;
  qreal figureColumnGap = 24;
  qreal headerGapAfterFigures = 20;
  qreal headerGapAfterSteps = 15;

  // Timeline.
  qreal stepTitleSize = 12;
  qreal stepTitleGap = 6;
  qreal stepMarker = 8;
  qreal stepMarkerRadius = 4;
  qreal stepMarkerOutline = 2;
  qreal stepTrackGap = 4;
  qreal stepTrack = 1;
  qreal stepDateGap = 8;
  qreal stepDateSize = 10;

  // Tab bar.
  qreal tabBarHeight = 32;
  qreal tabTextSize = 14;
  qreal tabIndicatorWidth = 20;

  // Cards.
  qreal cardGap = 10;
  qreal cardBand = 7;
  qreal cardTopSpace = 12;
  qreal linkIconSize = 12;
  qreal linkGap = 4;
  qreal linkTextSize = 13;
  qreal linkSpaceAfter = 15;
  qreal itemTextSize = 13;
  qreal itemVerticalSpace = 4;
  qreal listTitleSize = 13;
  qreal listRowSize = 12;
  qreal listVerticalSpace = 5;
  qreal partyInset = 3;

  // Bottom bar.
  qreal barHeight = 64;
  qreal barDivider = 0.5;
  qreal barSidePadding = 12;
  qreal barVerticalPadding = 13;
  qreal buttonWidth = 280;
  qreal buttonHeight = 40;
  qreal buttonRadius = 4;
  qreal buttonTextSize = 16;
  qreal buttonSpaceAfter = 20;
  qreal toggleIcon = 20;
  qreal toggleGap = 4;
  qreal toggleLabelSize = 10;

  QColor background;
  QColor band;
  QColor text;
  QColor secondaryText;
  QColor tertiaryText;
  QColor accent;
  QColor inactive;
  QColor link;
  QColor divider;
  QColor disabled;
  QColor buttonText;

  [[nodiscard]] static IpoDetailStyle build(const CustomColor& palette) {
    IpoDetailStyle s;
    s.background = palette.contentBackground;
    s.band = palette.background;
    s.text = palette.primaryText;
    s.secondaryText = palette.secondaryText;
    s.tertiaryText = palette.tertiaryText;
    s.accent = palette.primary;
    s.inactive = palette.secondaryDivider;
    s.link = palette.accentText;
    s.divider = palette.primaryDivider;
    s.disabled = palette.placeholderBackground;
    s.buttonText = palette.buttonText;
    return s;
  }
};

}  // namespace qorvi::theme
