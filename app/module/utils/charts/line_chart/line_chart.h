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
  [[nodiscard]] const LineChartParams& params() const { return _params; }

  [[nodiscard]] const Area& area() const { return _area; }
  [[nodiscard]] std::optional<QPointF> pointerOffset() const { return _offset; }
  [[nodiscard]] const LineChartLayoutManager& layoutManager() const { return _layout; }
  // Where the cross-hair crosses now, in component pixels; none when not drawn.
  [[nodiscard]] std::optional<QPointF> crossHair() const;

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
  void paintStatic(QPainter& p, QSizeF size) const;
  void paintPointer(QPainter& p, QSizeF size) const;

  LineChartParams _params;
  LineChartLayoutManager _layout;
  Area _area;
  std::optional<QPointF> _offset;
  bool _laidOut = false;
  // The grid, axes and series as last painted, and for what.
  QImage _staticLayers;
  bool _staticStale = true;
};

}  // namespace qorvi::charts
