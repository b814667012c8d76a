// The house line chart: a grid, two axes with labels, any number of series,
// and, while the pointer is pressed or dragged over it, a cross-hair snapped
// to the nearest item with text boxes at the plot's edges. One painted
// widget; the layers that do not follow the pointer are kept in a picture
// until the chart, its size or its screen changes.
#pragma once

#include "app/module/utils/charts/line_chart/line_chart_attachment.h"
#include "app/module/utils/charts/line_chart/line_chart_axis.h"
#include "app/module/utils/charts/line_chart/line_chart_layout_manager.h"
#include "app/module/utils/charts/line_chart/line_chart_serie.h"
#include "app/module/utils/charts/line_chart/line_chart_style.h"
#include "app/module/utils/charts/line_chart/range.h"

#include <QImage>
#include <QMarginsF>
#include <QWidget>
#include <functional>
#include <limits>
#include <optional>
#include <vector>

namespace qorvi::charts {

struct LineChartParams {
  LineChartStyle style;
  LineChartGrid grid;
  LineChartAxis xAxis;
  LineChartAxis yAxis;
  LineChartSeries series;
  QMarginsF padding;
  std::vector<LineChartAttachment> attachments;
  // The pointer relative to the plot (none when it is released) and the
  // component's size.
  std::function<void(std::optional<QPointF> position, QSizeF size)> onPositionUpdated;
  // Where the cross-hair crosses, given the snapped item and the pointer (both
  // plot pixels); without one, at the snapped item.
  PointSelector indicatorPosition;
};

class LineChart final : public QWidget {
  Q_OBJECT

public:
  explicit LineChart(LineChartParams params, QWidget* parent = nullptr);
  ~LineChart() override;

  // A rebuild with new values: the layout manager takes a different series
  // list or padding, the area is computed again, the pointer stays.
  void setParams(LineChartParams params);
  // The same, when only the series' points from index `changedFrom` on
  // differ (series whose x grows with the index, nothing else changed): as
  // long as the axes keep their ranges, only the plot right of the point
  // before is painted again.
  void setParams(LineChartParams params, std::size_t changedFrom);
  [[nodiscard]] const LineChartParams& params() const { return _params; }

  [[nodiscard]] const Area& area() const { return _area; }
  [[nodiscard]] std::optional<QPointF> pointerOffset() const { return _offset; }
  [[nodiscard]] const LineChartLayoutManager& layoutManager() const { return _layout; }
  // Where the cross-hair crosses now, in component pixels; none when not drawn.
  [[nodiscard]] std::optional<QPointF> crossHair() const;

  // Paints of the kept layers: whole, and only right of a changed point.
  [[nodiscard]] int fullLayerPaints() const { return _fullLayerPaints; }
  [[nodiscard]] int partialLayerPaints() const { return _partialLayerPaints; }

  // Every layer into `p` over a component of `size`, as a frame paints them.
  void paintLayers(QPainter& p, QSizeF size) const;

  [[nodiscard]] QSize sizeHint() const override { return {400, 200}; }

protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

private:
  void computeArea();
  void setOffset(std::optional<QPointF> offset);
  void report();
  void scheduleSelection();
  void paintStatic(QPainter& p, QSizeF size, qreal seriesFromX = -std::numeric_limits<qreal>::infinity()) const;
  void takeParams(LineChartParams params);
  // What a change from point `index` on repaints: right of the point before
  // it; none when nothing of it shows.
  [[nodiscard]] std::optional<QRectF> stripFrom(std::size_t index) const;
  [[nodiscard]] qreal widestPen() const;
  void repaintStaticFrom(std::size_t index);
  void paintPointer(QPainter& p, QSizeF size) const;

  LineChartParams _params;
  LineChartLayoutManager _layout;
  Area _area;
  std::optional<QPointF> _offset;
  bool _laidOut = false;
  // The grid, axes and series as last painted, and for what.
  QImage _staticLayers;
  bool _staticStale = true;
  // The first point whose change is not yet in the picture.
  std::optional<std::size_t> _staticDirtyFrom;
  int _fullLayerPaints = 0;
  int _partialLayerPaints = 0;
};

}  // namespace qorvi::charts
