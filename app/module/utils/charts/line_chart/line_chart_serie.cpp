#include "app/module/utils/charts/line_chart/line_chart_serie.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace qorvi::charts {

const std::vector<QPointF>& LineChartSerieBase::points() const {
  ensurePoints();
  return *_points;
}

void LineChartSerieBase::ensurePoints() const {
  if (_rangesKnown) return;
  constexpr double inf = std::numeric_limits<double>::infinity();
  const size_t n = itemCount();
  if (!_points) {
    std::vector<QPointF> out;
    out.reserve(n);
    for (size_t i = 0; i < n; ++i) out.push_back(pointAt(i));
    _points = std::move(out);
  }
  Range xs{inf, -inf};
  Range ys{inf, -inf};
  for (const QPointF& p : *_points) {
    if (!std::isnan(p.x())) xs = {std::min(xs.min, p.x()), std::max(xs.max, p.x())};
    if (!std::isnan(p.y())) ys = {std::min(ys.min, p.y()), std::max(ys.max, p.y())};
  }
  // Without items the series spans the whole line, so it bounds nothing.
  _xRange = n == 0 ? Range{-inf, inf} : xs;
  _yRange = n == 0 ? Range{-inf, inf} : ys;
  _rangesKnown = true;
}

Range LineChartSerieBase::xRange() const {
  ensurePoints();
  return _xRange;
}

Range LineChartSerieBase::yRange() const {
  ensurePoints();
  return _yRange;
}

std::optional<size_t> LineChartSerieBase::nearestIndex(QPointF point) const {
  const std::vector<QPointF>& pts = points();
  std::optional<size_t> best;
  double bestDistance = std::numeric_limits<double>::infinity();
  for (size_t i = 0; i < pts.size(); ++i) {
    const double d = std::abs(pts[i].x() - point.x());
    if (std::isnan(d)) continue;
    // "<=": of equally near items the later one wins.
    if (d <= bestDistance) {
      bestDistance = d;
      best = i;
    }
  }
  return best;
}

}  // namespace qorvi::charts
