// The style tables of the security detail page's header, its tab bar and the
// title rows of its order-book tab. Sizes are the same in every theme; the
// price line takes the quote's change colour at paint time.
#pragma once

#include "app_theme/custom_color.h"

#include <QColor>

namespace qorvi::theme {

struct AssetDetailHeaderStyle {
  qreal height = 70;
  qreal horizontalPadding = 12;
  qreal topPadding = 10;
  qreal rowGap = 6;
  qreal titleSize = 16;
  qreal buttonBox = 22;
  qreal buttonGap = 4;
  qreal badgeGap = 6;
  qreal priceSize = 23;
  qreal arrowSize = 14;
  // The arrow sits this much below the line's centre.
  qreal arrowDrop = 2;
  qreal changeSize = 14;
  int priceWeight = 500;
  // After the price, after the change, after the rate.
  qreal priceGap = 5;
  qreal changeGap = 5;
  qreal rateGap = 10;
  qreal statusSize = 11;
  qreal greyStatusSize = 12;

  QColor background;
  QColor title;
  QColor status;
  QColor greyStatus;

  [[nodiscard]] static AssetDetailHeaderStyle build(const CustomColor& palette) {
    AssetDetailHeaderStyle s;
    s.background = palette.contentBackground;
    s.title = palette.primaryText;
    s.status = palette.primaryText;
    s.greyStatus = palette.secondaryText;
    return s;
  }
};

struct AssetDetailTabBarStyle {
  qreal height = 32;
  qreal titleSize = 14;
  int selectedWeight = 500;
  int weight = 400;
  qreal tabPadding = 16;
  qreal indicatorWidth = 20;
  qreal indicatorThickness = 2;
  qreal borderWidth = 0.25;

  QColor background;
  QColor selected;
  QColor unselected;
  QColor indicator;
  QColor border;

  [[nodiscard]] static AssetDetailTabBarStyle build(const CustomColor& palette) {
    AssetDetailTabBarStyle s;
    s.background = palette.contentBackground;
    s.selected = palette.primary;
    s.unselected = palette.primaryText;
    s.indicator = palette.primary;
    s.border = palette.primaryDivider;
    return s;
  }
};

// The "买盘 / 卖盘" and broker title rows of the order-book tab.
struct HandicapTitleRowStyle {
  qreal height = 24;
  qreal horizontalPadding = 12;
  qreal textSize = 12;
  qreal bandOpacity = 0.4;
  qreal borderWidth = 1;

  QColor band;  // before the opacity
  QColor border;
  QColor text;

  [[nodiscard]] static HandicapTitleRowStyle build(const CustomColor& palette) {
    HandicapTitleRowStyle s;
    s.band = palette.extra12;
    s.border = palette.primaryDivider;
    s.text = palette.secondaryText;
    return s;
  }
};

}  // namespace qorvi::theme
