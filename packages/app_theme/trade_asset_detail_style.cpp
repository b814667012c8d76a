#include "app_theme/trade_asset_detail_style.h"

#include "app_theme/app_theme.h"
#include "app_theme/custom_color.h"

namespace qorvi::theme {

TradeAssetDetailStyles tradeAssetDetailStyles(const CustomColor& c) {
  TradeAssetDetailStyles s;
  FanShapeStyle& r = s.ring;
  r.dollar = c.cyan;
  r.hkd = c.skyBlue;
  r.cny = c.purple;
  r.other = c.orange;
  r.empty = c.extra17;
  r.titleFg = c.primaryText;
  r.totalTitleFg = c.secondaryText;
  r.totalFg = c.primaryText;
  r.unlockBg = c.primary;
  r.unlockBg.setAlphaF(float(r.unlockOpacity));
  r.unlockFg = c.buttonText;
  r.legendTitleFg = c.secondaryText;
  r.legendValueFg = c.primaryText;
  TradeAssetDetailStyle& p = s.page;
  p.pageBg = c.contentBackground;
  p.divider = c.primaryDivider;
  p.titleFg = c.primaryText;
  p.captionFg = c.secondaryText;
  p.valueFg = c.primaryText;
  p.popupBg = c.panelBackground;
  p.popupLine = c.secondaryDivider;
  p.popupFg = c.primaryText;
  p.popupCurrentFg = c.primary;
  return s;
}

TradeAssetDetailStyles tradeAssetDetailStyles(const AppTheme& theme) { return tradeAssetDetailStyles(theme.color()); }

}  // namespace qorvi::theme
