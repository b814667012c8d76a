#include "app_theme/stock_handicap_style.h"

#include "app_theme/app_theme.h"
#include "app_theme/custom_color.h"

namespace qorvi::theme {

StockHandicapStyles StockHandicapStyles::build(const CustomColor& c) {
  StockHandicapStyles s;
  s.header.nameFg = c.primaryText;

  s.ticks.background = c.panelBackground;
  s.ticks.divider = c.primaryDivider;
  s.ticks.thumbFg = c.tertiaryText;

  s.statistics.background = c.panelBackground;
  s.statistics.band = c.extra20;
  s.statistics.divider = c.primaryDivider;
  s.statistics.labelFg = c.secondaryText;
  s.statistics.valueFg = c.primaryText;
  s.statistics.neutral = c.tertiaryText;
  s.statistics.emptyPie = c.primaryDivider;
  return s;
}

StockHandicapStyles StockHandicapStyles::of(const QWidget* widget) { return build(AppTheme::of(widget).color()); }

}  // namespace qorvi::theme
