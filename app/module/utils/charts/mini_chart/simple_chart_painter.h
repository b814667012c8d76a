// Paints a sparkline's paths: the fill under a vertical fade of the line
// colour, the line, and the dashed previous-close line when there is one.
#pragma once

#include "app/module/utils/charts/mini_chart/mini_chart_state.h"
#include "app_theme/mini_chart_style.h"

#include <QColor>

class QPainter;

namespace qorvi::charts {

struct SimpleChartPainter {
  int pointCount = 0;
  SharedPath linePath;
  SharedPath fillPath;
  SharedPath dashPath;
  QColor lineColor;
  QColor dashColor;
  theme::SparklineStyle style;
  // The state the paths came from: its point lists are what gets drawn.
  const MiniChartState* state = nullptr;

  // The painter of `state`'s paths.
  [[nodiscard]] static SimpleChartPainter of(const MiniChartState& state, QColor lineColor, QColor dashColor,
                                             const theme::SparklineStyle& style);

  // Paints into the box (0, 0, size); the painter's state is restored after.
  void paint(QPainter& painter, QSizeF size) const;
  // False only when the point count and the line and fill paths are the very
  // objects of `previous` and the line colour is equal; the dashes are not
  // compared.
  [[nodiscard]] bool shouldRepaint(const SimpleChartPainter& previous) const;
};

}  // namespace qorvi::charts
