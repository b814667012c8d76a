#include "app/module/utils/charts/mini_chart/mini_chart_state.h"

#include <cmath>

namespace qorvi::charts {

std::span<const DataModel> MiniChartState::source(std::span<const DataModel> data, int pointCount) {
  const auto count = static_cast<std::size_t>(std::max(pointCount, 0));
  return data.size() > count ? data.last(count) : data;
}

void MiniChartState::rebuild(std::span<const DataModel> data, int pointCount, std::optional<double> reference,
                             QSizeF size) {
  _pointCount = pointCount;
  const auto points = source(data, pointCount);
  _initData(points);
  _initPath(points, reference, size);
}

void MiniChartState::_initData(std::span<const DataModel> points) {
  if (points.empty()) {
    _max = _min = 0;
    return;
  }
  _max = _min = points.front().value;
  for (const DataModel& p : points) {
    if (p.value > _max) {
      _max = p.value;
    } else if (p.value < _min) {
      _min = p.value;
    }
  }
}

void MiniChartState::_initPath(std::span<const DataModel> points, std::optional<double> reference, QSizeF size) {
  _linePath.reset();
  _fillPath.reset();
  _dashPath.reset();
  _linePoints.clear();
  _fillPolygon.clear();
  _dashes.clear();
  _shown = 0;
  const double w = size.width();
  const double h = size.height();
  // No slots, or a box with no room: nothing can be placed.
  if (points.empty() || _pointCount <= 0 || !(w > 0) || !(h > 0)) return;
  const double step = w / _pointCount;
  const auto n = static_cast<double>(points.size());
  QPainterPath line;
  std::optional<double> dashY;
  if (_max == _min || points.size() == 1) {
    line.moveTo(0, h / 2);
    line.lineTo(n * step, h / 2);
    _linePoints = {QPointF(0, h / 2), QPointF(n * step, h / 2)};
    if (reference && *reference == _max) dashY = h / 2;
  } else {
    _linePoints.reserve(qsizetype(points.size()));
    const double scale = h / ((_max - _min) * kSpread);
    const auto yOf = [&](double v) { return (_max - v) * scale + h * kTopShare; };
    for (std::size_t i = 0; i < points.size(); ++i) {
      const QPointF at((static_cast<double>(i) + 1) * step, yOf(points[i].value));
      _linePoints.append(at);
      if (i == 0) {
        line.moveTo(at);
      } else {
        line.lineTo(at);
      }
    }
    if (reference && *reference >= _min && *reference <= _max) dashY = yOf(*reference);
  }
  if (dashY) {
    _dashPath = std::make_shared<const QPainterPath>(_geneDashPath(*dashY, w));
    for (double x = 0; x < w; x += 2 * kDash) _dashes.append(QLineF(x, *dashY, std::min(x + kDash, w), *dashY));
  }
  QPainterPath fill = line;
  fill.lineTo(n * step, h);
  fill.lineTo(0, h);
  fill.closeSubpath();
  _fillPolygon = _linePoints;
  _fillPolygon << QPointF(n * step, h) << QPointF(0, h);
  _linePath = std::make_shared<const QPainterPath>(std::move(line));
  _fillPath = std::make_shared<const QPainterPath>(std::move(fill));
  _shown = static_cast<int>(points.size());
}

QPainterPath MiniChartState::_geneDashPath(double y, double width) {
  QPainterPath path;
  for (double x = 0; x < width; x += 2 * kDash) {
    path.moveTo(x, y);
    path.lineTo(std::min(x + kDash, width), y);
  }
  return path;
}

}  // namespace qorvi::charts
