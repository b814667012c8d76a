// The house look of a line chart in the current theme: plot background, grid
// and axis lines, axis labels, the cross-hair and the attachment text. Owners
// take it and set their own series, ranges and label callbacks.
#pragma once

#include "app/module/utils/charts/line_chart/line_chart_axis.h"
#include "app/module/utils/charts/line_chart/line_chart_style.h"

namespace qorvi::theme {
class CustomColor;
}

namespace qorvi::charts {

struct LineChartLook {
  LineChartStyle style;
  LineChartGrid grid;
  LineChartAxisStyle xAxis;
  LineChartAxisStyle yAxis;
  AttachmentStyle attachment;
};

[[nodiscard]] LineChartLook lineChartLook(const theme::CustomColor& palette);

}  // namespace qorvi::charts
