// One frame of a bar-line chart's drawing: grid, axis labels, period labels,
// bars and lines, grown by the entry progress and with the pressed period
// highlighted. While painting it hands the press layer what can be pressed:
// the bar rectangles of every frame and the dot positions of a finished one.
#pragma once

#include "app/module/utils/finance/charts/axis_range.h"
#include "app/module/utils/finance/charts/bar_line_chart_config.h"
#include "app/module/utils/finance/charts/bar_line_chart_texts.h"

#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <functional>
#include <vector>

class QPainter;

namespace qorvi::theme {
struct BarLineChartStyle;
}

namespace qorvi::module::finance {

// Which period, and which bar, a selected index highlights; none without periods
// or a selection.
struct ChartHighlight {
  int period = -1;
  // Position in the series list of the highlighted bar; -1 for none.
  int serie = -1;

  [[nodiscard]] static ChartHighlight of(int selectedIndex, std::size_t periods, std::size_t series);
};

class BarLineChartPainter final {
public:
  using ReportBarRects = std::function<void(std::vector<QRectF>)>;
  using ReportPoints = std::function<void(std::vector<QPointF>)>;

  struct Frame {
    // Entry progress, 0 to 1.
    double progress = 1;
    // In the press layer's numbering; -1 for none.
    int selectedIndex = -1;
    // The press animation, 1 to 2.
    double pressValue = 1;
  };

  BarLineChartPainter(const BarLineChartConfig& chart, const AxisBounds& bounds, const theme::BarLineChartStyle& style,
                      const BarLineChartTexts& texts, Frame frame, ReportBarRects reportBarRects = {},
                      ReportPoints reportPoints = {});

  void paint(QPainter& p, QSizeF size);

  // Grid line rows, bottom first.
  [[nodiscard]] std::vector<qreal> horizontalLineDx(qreal height) const;
  // Height above the bottom grid line of `value` on `axis`.
  [[nodiscard]] qreal valueHeight(double value, const AxisRange& axis, qreal height) const;

private:
  void paintFrame(QPainter& p, QSizeF size);
  void drawHorizontalLine(QPainter& p, const std::vector<qreal>& rows, qreal width) const;
  void drawYAxisText(QPainter& p, const std::vector<qreal>& rows, qreal width) const;
  void drawXAxisText(QPainter& p, qreal height, qreal slot) const;
  void drawBar(QPainter& p, qreal height, qreal slot);
  void drawLine(QPainter& p, qreal height, qreal slot);
  [[nodiscard]] double plotValue(std::size_t period, std::size_t serie) const;
  [[nodiscard]] const AxisRange& axisOf(std::size_t serie) const;

  const BarLineChartConfig& _chart;
  const AxisBounds& _bounds;
  const theme::BarLineChartStyle& _style;
  const BarLineChartTexts& _texts;
  Frame _frame;
  ChartHighlight _highlight;
  ReportBarRects _reportBarRects;
  ReportPoints _reportPoints;
  std::vector<QRectF> _barRects;
  std::vector<QPointF> _points;
};

}  // namespace qorvi::module::finance
