#include "app_theme/market_chart_style.h"

#include "app_theme/app_theme.h"
#include "app_theme/custom_color.h"

namespace qorvi::theme {

MarketChartStyles MarketChartStyles::build(const CustomColor& c) {
  MarketChartStyles s;
  MixChartStyle& m = s.mixChart;
  // The grid is the report chart's line.
  m.grid = c.secondaryDivider;
  m.xAxisText = c.tertiaryText;
  m.yAxisText = c.tertiaryText;
  m.crossLine = c.secondaryText;
  m.targetBackground = c.tintBackground;
  m.targetText = c.primaryText;
  m.legendText = c.secondaryText;

  QuoteChangeStyle& q = s.quoteChange;
  q.divider = c.primaryDivider;
  q.countText = c.primaryText;
  q.muted = c.remarksText;
  q.titleText = c.tertiaryText;
  q.rowText = c.primaryText;

  s.overview.background = c.panelBackground;
  s.overview.updateText = c.tertiaryText;
  s.overview.footerText = c.secondaryText;
  return s;
}

MarketChartStyles MarketChartStyles::of(const QWidget* widget) { return build(AppTheme::of(widget).color()); }

}  // namespace qorvi::theme
