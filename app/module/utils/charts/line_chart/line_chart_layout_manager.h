// Hit-testing of a line chart: where the pointer lies in data units, and
// where the cross-hair crosses once it has snapped to the nearest item.
#pragma once

#include "app/module/utils/charts/line_chart/line_chart_serie.h"
#include "app/module/utils/charts/line_chart/range.h"

#include <QMarginsF>
#include <QPointF>
#include <QSizeF>
#include <functional>
#include <optional>

namespace qorvi::charts {

// (snapped item in pixels, pointer in pixels) → where the cross-hair lines
// cross, or none for no cross-hair.
using PointSelector = std::function<std::optional<QPointF>(QPointF snapped, QPointF pointer)>;

class LineChartLayoutManager final {
public:
  LineChartLayoutManager(LineChartSeries series, QMarginsF padding)
      : _series(std::move(series)), _padding(padding) {}

  [[nodiscard]] const LineChartSeries& series() const { return _series; }
  [[nodiscard]] QMarginsF padding() const { return _padding; }
  void setSeries(LineChartSeries series) { _series = std::move(series); }
  void setPadding(QMarginsF padding) { _padding = padding; }

  // The pointer (component coordinates) less the padding, kept inside the
  // plot of `size`, in plot pixels; none without a pointer.
  [[nodiscard]] std::optional<QPointF> clampedPixel(std::optional<QPointF> offset, QSizeF size) const;
  // The same in data units.
  [[nodiscard]] std::optional<QPointF> point(std::optional<QPointF> offset, const Area& area, QSizeF size) const;
  // The resolver's answer for the nearest item of the last series that has a
  // selection callback; none without a pointer or such an item.
  [[nodiscard]] std::optional<QPointF> findPosition(std::optional<QPointF> offset, const Area& area,
                                                    const PointSelector& resolver, QSizeF size) const;

private:
  LineChartSeries _series;
  QMarginsF _padding;
};

}  // namespace qorvi::charts
