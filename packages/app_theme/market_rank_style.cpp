#include "app_theme/market_rank_style.h"

#include "app_theme/app_theme.h"
#include "app_theme/custom_color.h"

namespace qorvi::theme {

MarketRankStyle MarketRankStyle::build(const CustomColor& c) {
  MarketRankStyle s;
  s.background = c.contentBackground;
  s.divider = c.primaryDivider;
  s.valueText = c.primaryText;
  s.headerText = c.tertiaryText;
  s.footerText = c.secondaryText;
  s.emptyText = c.tertiaryText;
  s.spinner = c.primary;
  s.tabText = c.secondaryText;
  s.tabSelectedText = c.primaryText;
  s.tabIndicator = c.primary;
  return s;
}

MarketRankStyle MarketRankStyle::of(const QWidget* widget) { return build(AppTheme::of(widget).color()); }

}  // namespace qorvi::theme
