#include "app/module/utils/charts/line_chart/line_chart_look.h"

#include "app_theme/custom_color.h"

namespace qorvi::charts {

namespace {

// Axis labels are small: the 10-pixel size of every chart label here.
constexpr int kAxisLabelSize = 10;

}  // namespace

LineChartLook lineChartLook(const theme::CustomColor& c) {
  LineChartLook look;
  look.style.verticalLine = {c.tertiaryText, 0.5};
  look.style.horizontalLine = {c.tertiaryText, 0.5};
  look.grid.style.background = c.contentBackground;
  look.grid.style.horizontalLine = {c.secondaryDivider, 0.5};
  look.grid.style.verticalLine = {c.secondaryDivider, 1};
  look.grid.style.topLine = LineStyle{c.primaryDivider, 0.5};
  look.grid.count = 3;
  const theme::TextStyle label{.pixelSize = kAxisLabelSize, .color = c.tertiaryText};
  look.xAxis.line = {c.primaryDivider, 0.5};
  look.xAxis.labelStyle = {label, LabelAlignment::bottomCenter, QMarginsF(0, 4, 0, 0)};
  look.yAxis.line = {Qt::transparent, 0};
  look.yAxis.labelStyle = {label, LabelAlignment::centerRight, QMarginsF(4, 0, 0, 0)};
  look.attachment.textStyle = theme::TextStyle{.pixelSize = kAxisLabelSize};
  return look;
}

}  // namespace qorvi::charts
