// A text box pinned to an edge of the plot at the cross-hair (the fund-flow
// chart's time at the bottom, the value at the side).
#pragma once

#include "app/module/utils/charts/line_chart/line_chart_style.h"

#include <QPointF>
#include <QString>
#include <functional>
#include <optional>

namespace qorvi::charts {

struct LineChartAttachment {
  AttachmentStyle style;
  // Kept for the owners that set it; a box is drawn whenever the builder gives a text.
  bool enabled = true;
  RelativePosition position;
  // The pointer in data units → the box's text; none draws no box.
  std::function<std::optional<QString>(QPointF point)> builder;
};

}  // namespace qorvi::charts
