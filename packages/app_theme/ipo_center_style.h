// The style table of the IPO centre: the title bar's records link, the tab
// bar, the banner strip, the filed-applications table, the subscribable and
// to-be-listed cards and the newly-listed table. Sizes are the same in every
// theme; colours are palette roles.
#pragma once

#include "app_theme/custom_color.h"

#include <QColor>

namespace qorvi::theme {

struct IpoCenterStyle {
  // The title bar's link to the application records.
  qreal recordLinkSize = 15;
  qreal recordLinkRight = 12;

  // The tab bar: its height includes the space above it.
  qreal tabBarHeight = 55;
  qreal tabBarTop = 10;
  qreal tabFontSize = 16;
  qreal tabIndicatorWidth = 15;
  qreal tabIndicatorThickness = 3;

  // The banner strip: pages of 2 : 1.
  qreal bannerAspectRatio = 2;

  // A scroll closer than this to the end asks for the next page.
  qreal loadMoreDistance = 50;

  // The filed-applications table (tab 0): columns share 3 : 1 : 2.
  qreal tableHeaderHeight = 33;
  qreal tableSide = 12;
  qreal tableHeaderTextSize = 12;
  qreal tableRowHeight = 49;
  qreal tableTextSize = 14;
  qreal tableDivider = 0.5;
  qreal tableHairline = 0.5;
  qreal tableNameRight = 30;
  qreal tableRowRight = 12;
  qreal tableRowVertical = 3;

  // The cards of tabs 1 and 2.
  qreal cardTop = 8;
  qreal cardGap = 8;
  qreal cardSide = 12;
  qreal cardPadding = 12;
  qreal cardRadius = 6;
  qreal cardNameSize = 16;
  qreal cardNameLine = 22;
  qreal cardNameRight = 80;
  qreal cardCodeSize = 12;
  qreal cardCodeLine = 18;
  qreal cardIconSize = 12;
  qreal cardCodeGap = 4;
  qreal tagTop = 8;
  qreal tagSize = 11;
  qreal tagHeight = 18;
  qreal tagPadding = 6;
  qreal tagGap = 8;
  qreal tagRadius = 2;
  qreal tagOpacity = 0.12;
  qreal infoTop = 8;
  qreal infoSize = 13;
  qreal infoRowHeight = 24;
  qreal pillWidth = 72;
  qreal pillHeight = 24;
  qreal pillTextSize = 12;

  // The newly-listed table (tab 3).
  qreal rankNameColumn = 120;
  qreal rankHeaderHeight = 33;
  qreal rankRowHeight = 50;
  qreal rankHeaderSize = 12;
  qreal rankNameSize = 14;
  qreal rankValueSize = 14;
  qreal rankCellPadding = 12;
  qreal rankDivider = 0.5;
  qreal noticeSize = 12;
  qreal noticePadding = 12;

  QColor background;
  QColor card;
  QColor name;
  QColor label;
  QColor value;
  QColor code;
  QColor divider;
  QColor highlight;
  QColor tag;
  QColor pill;
  QColor pillText{Qt::white};
  QColor pillDisabled;
  QColor pillDisabledText;
  QColor link;
  QColor tabSelected;
  QColor tabUnselected;
  QColor notice;
  QColor placeholder;

  [[nodiscard]] static IpoCenterStyle build(const CustomColor& palette) {
    IpoCenterStyle s;
    s.background = palette.background;
    s.card = palette.contentBackground;
    s.name = palette.primaryText;
    s.label = palette.secondaryText;
    s.value = palette.primaryText;
    s.code = palette.tertiaryText;
    s.divider = palette.primaryDivider;
    s.highlight = palette.primary;
    s.tag = palette.primary;
    s.pill = palette.primary;
    s.pillDisabled = palette.placeholderBackground;
    s.pillDisabledText = palette.tertiaryText;
    s.link = palette.primaryText;
    s.tabSelected = palette.primaryText;
    s.tabUnselected = palette.secondaryText;
    s.notice = palette.tertiaryText;
    s.placeholder = palette.placeholderBackground;
    return s;
  }
};

}  // namespace qorvi::theme
