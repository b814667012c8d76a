#include "app/module/utils/charts/mini_chart/mini_chart_cell_painter.h"

#include "app/module/utils/charts/mini_chart/simple_chart_painter.h"

#include <QPainter>
#include <cmath>

namespace qorvi::charts {

void MiniChartCellPainter::paintDirect(QPainter& painter, const QRectF& cell, MiniSeries& series,
                                       const QColor& lineColor) const {
  const MiniChartState& state = series.stateFor(cell.size());
  if (state.shown() == 0) return;
  painter.save();
  painter.translate(cell.topLeft());
  SimpleChartPainter::of(state, lineColor, _style.dash, _style).paint(painter, cell.size());
  painter.restore();
}

void MiniChartCellPainter::paint(QPainter& painter, const QRectF& cell, MiniSeries& series,
                                 const QColor& lineColor) const {
  const MiniChartState& state = series.stateFor(cell.size());
  if (state.shown() == 0) return;
  const qreal dpr = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
  const MiniSeries::ImageKey key{cell.size(), dpr, lineColor, _style.dash};
  if (!series.hasImage(key)) {
    QImage image((cell.size() * dpr).toSize(), QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(dpr);
    image.fill(Qt::transparent);
    QPainter p(&image);
    SimpleChartPainter::of(state, lineColor, _style.dash, _style).paint(p, cell.size());
    p.end();
    series.keepImage(key, std::move(image));
  }
  painter.drawImage(QPointF(std::round(cell.left()), std::round(cell.top())), series.image());
}

}  // namespace qorvi::charts
