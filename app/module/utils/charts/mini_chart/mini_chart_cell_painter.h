// Draws a sparkline inside a cell of a painted table: the series' paths for
// the cell's size, placed at the cell. No widget and no registration per row;
// the table keeps one MiniSeries per row and one subscription for the rows in
// view.
#pragma once

#include "app/module/utils/charts/mini_chart/mini_series.h"
#include "app_theme/mini_chart_style.h"

#include <QColor>
#include <QRectF>

class QPainter;

namespace qorvi::charts {

class MiniChartCellPainter final {
public:
  explicit MiniChartCellPainter(theme::SparklineStyle style) : _style(std::move(style)) {}

  // Nothing is drawn for a series without points or point slots.
  void paint(QPainter& painter, const QRectF& cell, MiniSeries& series, const QColor& lineColor) const;

private:
  theme::SparklineStyle _style;
};

}  // namespace qorvi::charts
