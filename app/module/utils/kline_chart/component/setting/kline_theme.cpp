#include "app/module/utils/kline_chart/component/setting/kline_theme.h"

#include "app_theme/app_theme.h"
#include "app_theme/custom_color.h"

#include <algorithm>
#include <cmath>

namespace qorvi::kline {

QColor withOpacity(QColor color, double opacity) {
  color.setAlpha(int(std::lround(std::clamp(opacity, 0.0, 1.0) * 255)));
  return color;
}

KLineTheme KLineTheme::copyWith(std::optional<double> size) const {
  KLineTheme copy = *this;
  if (size) copy.headerTextSize = *size;
  return copy;
}

KLineTheme KLineThemeExtension::fromAppTheme(const theme::AppTheme& appTheme) { return fromPalette(appTheme.color()); }

KLineTheme KLineThemeExtension::fromPalette(const theme::CustomColor& c) {
  // Read by slot, not through raiseFall: the swap is applied here once.
  KLineTheme t;
  t.backgroundColor = c.contentBackground;
  t.gridColor = c.secondaryDivider;
  t.crossLinePanelBorderColor = c.secondaryDivider;
  t.riseColor = c.reverse ? c.fall : c.raise;
  t.fallColor = c.reverse ? c.raise : c.fall;
  t.flatColor = c.flat;
  t.xAxisTextColor = c.remarksText;
  t.yAxisTextColor = c.secondaryText;
  t.crossLineLabelColor = c.secondaryText;
  t.crossLinePanelTextColor = c.secondaryText;
  t.dateTextColor = c.secondaryText;
  t.crossLineColor = c.tertiaryText;
  t.headerIconColor = c.tertiaryText;
  t.crossLineTextColor = c.background;
  t.crossLinePanelColor = c.extra12;
  t.extendedHoursColor = withOpacity(c.hoverBackground, 0.5);
  t.headerTextColor = c.hoverBackground;
  t.valueTextColor = c.primaryText;
  t.latestPriceBackgroundColor = c.extra18;
  t.waterMarkColor = withOpacity(c.extra17, 0.3);
  t.headerTextSize = 12;
  return t;
}

}  // namespace qorvi::kline
