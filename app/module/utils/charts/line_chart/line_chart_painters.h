// The drawing steps of a line chart, bottom to top: grid, axes, one step per
// series, the cross-hair, one step per attachment. Each draws inside the
// padding: `size` is the component's, the plot is size less the padding.
#pragma once

#include <limits>

#include "app/module/utils/charts/line_chart/line_chart_attachment.h"
#include "app/module/utils/charts/line_chart/line_chart_axis.h"
#include "app/module/utils/charts/line_chart/line_chart_layout_manager.h"
#include "app/module/utils/charts/line_chart/line_chart_serie.h"
#include "app/module/utils/charts/line_chart/line_chart_style.h"

#include <QMarginsF>
#include <QSizeF>
#include <optional>

class QPainter;

namespace qorvi::charts {

// The plot's size inside `size`.
[[nodiscard]] QSizeF plotSize(QSizeF size, QMarginsF padding);

// The top-left corner of a label box of `box` placed against its anchor.
[[nodiscard]] QPointF labelBoxCorner(LabelAlignment alignment, QSizeF box);

struct LineChartGridPainter {
  const LineChartGrid& grid;
  QMarginsF padding;
  void paint(QPainter& p, QSizeF size) const;
};

struct LineChartAxisPainter {
  const LineChartAxis& xAxis;
  const LineChartAxis& yAxis;
  const Area& area;
  QMarginsF padding;
  void paint(QPainter& p, QSizeF size) const;
};

struct LineChartSeriesPainter {
  const LineChartSerieBase& serie;
  const Area& area;
  QMarginsF padding;
  // Plot pixels left of this are not drawn (a partial repaint of a series
  // whose x grows with the index): the line starts at the last point before.
  qreal fromX = -std::numeric_limits<qreal>::infinity();
  void paint(QPainter& p, QSizeF size) const;
};

// The cross-hair.
struct LineChartPainter {
  const LineChartStyle& style;
  const LineChartSeries& series;
  std::optional<QPointF> offset;
  const Area& area;
  const PointSelector& resolver;
  const LineChartLayoutManager& layoutManager;
  void paint(QPainter& p, QSizeF size) const;
  // A new frame is needed unless both the pointer and the area are the same.
  [[nodiscard]] bool shouldRepaint(const LineChartPainter& old) const {
    return offset != old.offset || !(area == old.area);
  }
};

struct LineChartAttachmentPainter {
  const LineChartAttachment& attachment;
  const Area& area;
  std::optional<QPointF> offset;
  const LineChartLayoutManager& layoutManager;
  void paint(QPainter& p, QSizeF size) const;
  // Where the box of `text` goes in plot pixels, kept inside the plot; none
  // when nothing is drawn. Exposed for the tests of placement.
  [[nodiscard]] std::optional<QRectF> boxFor(QSizeF plot, const QString& text, QPointF snapped, QPointF pointer) const;
};

}  // namespace qorvi::charts
