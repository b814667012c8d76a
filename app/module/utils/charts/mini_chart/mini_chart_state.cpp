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
  _scale = 0;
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
    _scale = scale;
    _height = h;
    _lastValue = points.back().value;
    const auto yOf = [&](double v) { return (_max - v) * scale + h * kTopShare; };
    for (std::size_t i = 0; i < points.size(); ++i) {
      _linePoints.append(QPointF((static_cast<double>(i) + 1) * step, yOf(points[i].value)));
    }
    // One append of the whole polygon rather than a checked lineTo a point.
    line.reserve(int(_linePoints.size()));
    line.addPolygon(_linePoints);
    if (reference && *reference >= _min && *reference <= _max) dashY = yOf(*reference);
  }
  if (dashY) {
    _dashPath = std::make_shared<const QPainterPath>(_geneDashPath(*dashY, w));
    for (double x = 0; x < w; x += 2 * kDash) _dashes.append(QLineF(x, *dashY, std::min(x + kDash, w), *dashY));
  }
  _fillPolygon = _linePoints;
  _fillPolygon << QPointF(n * step, h) << QPointF(0, h);
  QPainterPath fill;
  fill.reserve(int(_fillPolygon.size()) + 1);
  fill.addPolygon(_fillPolygon);
  fill.closeSubpath();
  _linePath = std::make_shared<const QPainterPath>(std::move(line));
  _fillPath = std::make_shared<const QPainterPath>(std::move(fill));
  _shown = static_cast<int>(points.size());
}

bool MiniChartState::moveLast(double value) {
  // Only a sloped line of two or more points has a tail of its own; the
  // extremes hold only while neither value touches them.
  if (_shown < 2 || !(_scale > 0) || !(_lastValue > _min && _lastValue < _max) || !(value >= _min && value <= _max)) {
    return false;
  }
  const double y = (_max - value) * _scale + _height * kTopShare;
  const qsizetype at = _shown - 1;
  const double x = _linePoints[at].x();
  _linePoints[at].setY(y);
  _fillPolygon[at].setY(y);
  auto line = std::make_shared<QPainterPath>(*_linePath);
  line->setElementPositionAt(int(at), x, y);
  auto fill = std::make_shared<QPainterPath>(*_fillPath);
  fill->setElementPositionAt(int(at), x, y);
  _linePath = std::move(line);
  _fillPath = std::move(fill);
  _lastValue = value;
  return true;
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
