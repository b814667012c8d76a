#include "app_theme/trade_statistics_style.h"

#include "app_theme/app_theme.h"
#include "app_theme/custom_color.h"

namespace qorvi::theme {

TradeStatisticsStyles TradeStatisticsStyles::build(const CustomColor& c) {
  TradeStatisticsStyles s;
  s.sections.accent = c.primary;
  s.sections.overviewBox = c.tintBackground;
  s.sections.labelFg = c.secondaryText;
  s.sections.valueFg = c.primaryText;
  s.sections.emptyPie = c.primaryDivider;

  s.table.headerFg = c.secondaryText;
  s.table.volumeFg = c.primaryText;
  s.table.shareTextFg = c.primaryText;
  s.table.line = c.primaryDivider;
  s.table.noMoreFg = c.tertiaryText;
  s.table.background = c.contentBackground;

  s.miniHandicap.frame = c.primaryDivider;
  s.miniHandicap.volumeFg = c.primaryText;
  s.miniHandicap.countFg = c.secondaryText;
  return s;
}

TradeStatisticsStyles TradeStatisticsStyles::of(const QWidget* widget) { return build(AppTheme::of(widget).color()); }

}  // namespace qorvi::theme
