#include "app/module/utils/charts/line_chart/line_chart_layout_manager.h"

#include <algorithm>

namespace qorvi::charts {

std::optional<QPointF> LineChartLayoutManager::clampedPixel(std::optional<QPointF> offset, QSizeF size) const {
  if (!offset) return std::nullopt;
  const QPointF p = *offset - QPointF(_padding.left(), _padding.top());
  return QPointF(std::clamp(p.x(), 0.0, std::max(0.0, size.width())),
                 std::clamp(p.y(), 0.0, std::max(0.0, size.height())));
}

std::optional<QPointF> LineChartLayoutManager::point(std::optional<QPointF> offset, const Area& area,
                                                     QSizeF size) const {
  const std::optional<QPointF> p = clampedPixel(offset, size);
  if (!p) return std::nullopt;
  return area.convertPointFromGrid(*p, size);
}

std::optional<QPointF> LineChartLayoutManager::findPosition(std::optional<QPointF> offset, const Area& area,
                                                            const PointSelector& resolver, QSizeF size) const {
  const std::optional<QPointF> p = clampedPixel(offset, size);
  if (!p) return std::nullopt;
  const QPointF q = area.convertPointFromGrid(*p, size);
  std::optional<QPointF> snapped;
  for (const auto& serie : _series) {
    if (!serie || !serie->hasOnSelected()) continue;
    if (const std::optional<size_t> i = serie->nearestIndex(q)) snapped = serie->points()[*i];
  }
  if (!snapped) return std::nullopt;
  const QPointF pixel = area.convertPointToGird(*snapped, size);
  return resolver ? resolver(pixel, *p) : std::optional<QPointF>(pixel);
}

}  // namespace qorvi::charts
