#include "app_theme/fund_flow_style.h"

#include "app_theme/app_theme.h"
#include "app_theme/custom_color.h"

namespace qorvi::theme {

FundStyles FundStyles::build(const CustomColor& c, bool light) {
  FundStyles s;
  s.distribution.titleFg = c.primaryText;
  s.distribution.updateFg = c.tertiaryText;
  s.distribution.divider = c.primaryDivider;
  s.distribution.background = c.panelBackground;

  s.inOutflow.categoryFg = c.secondaryText;
  s.inOutflow.amountFg = c.secondaryText;
  s.inOutflow.totalLabelFg = c.primaryText;

  // The empty ring is the placeholder grey of the palette (extra12).
  s.pie.emptyRing = c.extra12;
  s.pie.labelFg = c.primaryText;
  s.pie.netLabelFg = c.primaryText;
  s.pie.background = c.panelBackground;

  FundFlowChartStyle& f = s.flowChart;
  // Mid and small have no palette slot: fixed per light and dark kind.
  f.series = {c.orange, c.blue, c.flat, QColor::fromRgba(light ? 0xFFB884E6 : 0xFFA967ED),
              QColor::fromRgba(light ? 0xFF47CBC9 : 0xFF24C2CC)};
  f.panel = c.panelBackground;
  f.grid = c.primaryDivider;
  f.axisLabel = c.tertiaryText;
  f.indicator = c.tertiaryText;
  f.legendFg = c.secondaryText;
  f.dashboardBg = QColor::fromRgba(light ? 0xFFFCFCFC : 0xFF262830);
  f.dashboardBorderColor = c.primaryDivider;
  f.dashboardTimeFg = c.tertiaryText;
  f.dashboardLabelFg = c.primaryText;
  return s;
}

FundStyles FundStyles::of(const QWidget* widget) {
  const AppTheme& theme = AppTheme::of(widget);
  return build(theme.color(), theme.isLight());
}

}  // namespace qorvi::theme
