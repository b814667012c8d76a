// What a sparkline draws, worked out once per data, size and point count: the
// window of points shown, their extremes, and the line, fill and dashed
// reference paths. The paths are shared and immutable, so a painter can tell
// by identity whether anything changed.
#pragma once

#include "app/module/utils/charts/mini_chart/data_model.h"

#include <QLineF>
#include <QPainterPath>
#include <QPolygonF>
#include <QSizeF>
#include <memory>
#include <optional>
#include <span>
#include <vector>

namespace qorvi::charts {

using SharedPath = std::shared_ptr<const QPainterPath>;

class MiniChartState final {
public:
  // Dashes of the reference line: this long, with gaps this long.
  static constexpr double kDash = 2;
  // The data fill 80 % of the height, starting 12.5 % below the top.
  static constexpr double kSpread = 1.25;
  static constexpr double kTopShare = 0.125;

  // Recomputes everything for `data` (oldest first) in a box of `size`.
  void rebuild(std::span<const DataModel> data, int pointCount, std::optional<double> reference, QSizeF size);

  // The newest point took `value`: moves the end of the line and of the fill
  // to it and keeps the rest. False, changing nothing, when the extremes
  // could change with it (the old or new value at or past one of them), or
  // the line is flat: then the state must be rebuilt.
  [[nodiscard]] bool moveLast(double value);

  // The points drawn: the last `pointCount` of the data, or all of them.
  [[nodiscard]] static std::span<const DataModel> source(std::span<const DataModel> data, int pointCount);

  void _initData(std::span<const DataModel> points);
  void _initPath(std::span<const DataModel> points, std::optional<double> reference, QSizeF size);
  // A dashed horizontal line at `y` across `width`, from x = 0.
  [[nodiscard]] static QPainterPath _geneDashPath(double y, double width);

  [[nodiscard]] double max() const { return _max; }
  [[nodiscard]] double min() const { return _min; }
  [[nodiscard]] int pointCount() const { return _pointCount; }
  [[nodiscard]] const SharedPath& linePath() const { return _linePath; }
  [[nodiscard]] const SharedPath& fillPath() const { return _fillPath; }
  [[nodiscard]] const SharedPath& dashPath() const { return _dashPath; }
  // The same shapes as point lists, which a painter strokes and fills faster
  // than paths (a table paints hundreds of sparklines a frame).
  [[nodiscard]] const QPolygonF& linePoints() const { return _linePoints; }
  [[nodiscard]] const QPolygonF& fillPolygon() const { return _fillPolygon; }
  [[nodiscard]] const QList<QLineF>& dashes() const { return _dashes; }
  // How many points the line joins (0: nothing to draw).
  [[nodiscard]] int shown() const { return _shown; }

private:
  double _max = 0;
  double _min = 0;
  int _pointCount = 0;
  int _shown = 0;
  // The newest shown value and the scale it was placed with.
  double _lastValue = 0;
  double _scale = 0;
  double _height = 0;
  SharedPath _linePath;
  SharedPath _fillPath;
  SharedPath _dashPath;
  QPolygonF _linePoints;
  QPolygonF _fillPolygon;
  QList<QLineF> _dashes;
};

}  // namespace qorvi::charts
