#include "app/module/utils/charts/mini_chart/mini_chart_cell_painter.h"

#include "app/module/utils/charts/mini_chart/simple_chart_painter.h"

#include <QPainter>

namespace qorvi::charts {

void MiniChartCellPainter::paint(QPainter& painter, const QRectF& cell, MiniSeries& series,
                                 const QColor& lineColor) const {
  const MiniChartState& state = series.stateFor(cell.size());
  if (state.shown() == 0) return;
  painter.save();
  painter.translate(cell.topLeft());
  SimpleChartPainter::of(state, lineColor, _style.dash, _style).paint(painter, cell.size());
  painter.restore();
}

}  // namespace qorvi::charts
