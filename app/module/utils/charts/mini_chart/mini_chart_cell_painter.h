// Draws a sparkline inside a cell of a painted table: the series' paths for
// the cell's size, painted once into an image the series keeps and then
// copied to the cell on every frame until the series, the size or the colours
// change. No widget and no registration per row; the table keeps one
// MiniSeries per row and one subscription for the rows in view.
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

  // Nothing is drawn for a series without points or point slots. The cell's
  // corner is taken to whole pixels.
  void paint(QPainter& painter, const QRectF& cell, MiniSeries& series, const QColor& lineColor) const;
  // The same drawn straight onto `painter`, no image kept.
  void paintDirect(QPainter& painter, const QRectF& cell, MiniSeries& series, const QColor& lineColor) const;

  [[nodiscard]] const theme::SparklineStyle& style() const { return _style; }

private:
  theme::SparklineStyle _style;
};

}  // namespace qorvi::charts
