// The base of the secondary panes (volume, MACD, KDJ, RSI, DMI, OBV, Williams
// %R): the pane's geometry under the main area, its background, frame and
// grid, the y-axis labels on both sides (cached per pane), the legend band
// and the pane's part of the cross line.
#pragma once

#include "app/module/utils/kline_chart/component/renderer/stock_base_renderer.h"
#include "app/module/utils/kline_chart/component/setting/chart_enums.h"
#include "app/module/utils/kline_chart/component/utils/kline_text_utils.h"

#include <QColor>
#include <QPolygonF>
#include <QString>
#include <vector>

namespace qorvi::kline {

class StockCandlePainter;

class StockIndicatorRenderer : public StockBaseRenderer {
public:
  // One y-axis label being built.
  struct AxisText {
    QString text;
    double y = 0;
    // The top label's value; 0 for the others.
    double value = 0;
  };

  StockIndicatorRenderer(StockCandlePainter& painter, SecondaryIndicator indicator, int index);

  [[nodiscard]] SecondaryIndicator indicator() const { return _indicator; }
  [[nodiscard]] int index() const { return _index; }

  // The 40-unit legend band, when panes show legends.
  [[nodiscard]] double displayHeightPadding() const;
  [[nodiscard]] double indicatorTop() const;
  // Top of the plot, below the legend band.
  [[nodiscard]] double topY() const { return indicatorTop() + displayHeightPadding(); }
  [[nodiscard]] double bottomY() const;
  // Height of the plot.
  [[nodiscard]] double height() const;
  [[nodiscard]] double heightRatio() const { return height() / (displayMaxValue() - displayMinValue()); }
  [[nodiscard]] double toCanvasY(double value) const { return yScale()(value); }
  // toCanvasY with the pane's geometry worked out once, for loops over the window.
  struct YScale {
    double top = 0;
    double max = 0;
    double ratio = 0;
    [[nodiscard]] double operator()(double value) const { return top + (max - value) * ratio; }
  };
  [[nodiscard]] YScale yScale() const {
    return {indicatorTop() + displayHeightPadding(), displayMaxValue(), heightRatio()};
  }
  [[nodiscard]] double fromCanvasY(double y) const;

  // The scale of the frame, once prepare found something to scale.
  [[nodiscard]] virtual bool hasRange() const = 0;
  [[nodiscard]] virtual double displayMaxValue() const = 0;
  [[nodiscard]] virtual double displayMinValue() const = 0;
  // The unit word after the magnitude; no unit text at all; decimals of the
  // axis and the cross-line value.
  [[nodiscard]] virtual QString displayValueSuffix() const { return {}; }
  [[nodiscard]] virtual bool displayValueNoSuffix() const { return true; }
  [[nodiscard]] virtual int displayValuePoint() const { return 3; }
  // The one unit every label of the pane is divided by: that of its largest
  // magnitude, the unit the axis names under a zero floor.
  [[nodiscard]] double axisUnit() const;

  void renderBackground(QPainter& painter, QSizeF size) override;
  void renderGrid(QPainter& painter, QSizeF size) override;
  void renderYAxis(QPainter& painter, QSizeF size) override;
  void renderTopText(QPainter& painter, QSizeF size) override;
  // Shifts by W and draws the pane's series.
  void renderChart(QPainter& painter, QSizeF size) override;
  void renderCrossLine(QPainter& painter, QSizeF size) override;
  void renderXAxis(QPainter&, QSizeF) override {}
  void renderMaxText(QPainter&, QSizeF) override {}
  void renderMinText(QPainter&, QSizeF) override {}

  // The series, in plot coordinates.
  virtual void drawElements(QPainter& painter) = 0;
  // Completes the legend; spans[0] is the title (the pane's name and a blank),
  // whose text a pane may replace.
  virtual void fillTopText(std::vector<TextSpan>& spans) = 0;

  // A paragraph of at most two lines, exactly (canvas width − x) wide,
  // centred in the legend band.
  [[nodiscard]] TextPainter _layoutTextSpans(const std::vector<TextSpan>& spans, double x, double canvasWidth) const;
  // Where a legend text starting at x goes: centred in the band.
  [[nodiscard]] QPointF legendTextAt(const TextPainter& text, double x) const;

protected:
  [[nodiscard]] StockCandlePainter& painter() const { return _painter; }
  // Line colour n, counted from 1: the main area's MA colours.
  [[nodiscard]] QColor lineColor(int n) const;
  // The rows of the y-axis labels (k + 1 of them, at least two).
  [[nodiscard]] int labelRows() const;
  // One point draws a dot of radius L, more a polyline of width L.
  void drawSeries(QPainter& painter, const QPolygonF& points, const QColor& color) const;
  [[nodiscard]] double plotWidth() const;

private:
  StockCandlePainter& _painter;
  SecondaryIndicator _indicator;
  int _index;
};

// The padded scale of a line pane: an eighth of the spread above and below; a
// flat window 1 % of its value; a flat window at 0 or below 1 % of |value|
// (1 at 0), so the scale never has zero height.
struct PaneRange {
  double max = 0;
  double min = 0;
  double displayMax = 0;
  double displayMin = 0;
};
[[nodiscard]] PaneRange paddedPaneRange(double max, double min);

}  // namespace qorvi::kline
