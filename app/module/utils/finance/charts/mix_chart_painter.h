// The drawing of the mixed bar-line chart, in this order with one pen shared
// by the steps: horizontal grid lines, vertical grid lines, bars, lines, the
// value-axis titles and tick labels, the x labels, the long-press target.
//
// The plot sits inside the chart of width W and height H between x = 48 and
// W - 60 and between y = 24 and H - 15 (style.leftBand ...). Texts come laid
// out (MixChartTexts, once per data, width or theme change; the target's when
// the press moves): a paint only draws.
#pragma once

#include "app/module/utils/finance/charts/bar_line_chart_texts.h"
#include "app/module/utils/finance/charts/mix_chart_data.h"

#include <QFont>
#include <QPen>
#include <QPainterPath>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <optional>
#include <vector>

class QPainter;

namespace qorvi::theme {
struct MixChartStyle;
}

namespace qorvi::module::finance {

// The chart's texts for one width, and the outlines of its lines: both are
// made once per data, width or theme change, never in a frame.
class MixChartTexts final {
public:
  void layout(const ChartConfig& config, const theme::MixChartStyle& style, const QFont& font, qreal width);

  // Per visible line series in order, its stroke as an area to fill, for a
  // chart of `size`; null for another size.
  [[nodiscard]] const std::vector<QPainterPath>* lineOutlines(QSizeF size) const {
    return size == _linesSize ? &_lineOutlines : nullptr;
  }

  [[nodiscard]] const QFont& font() const { return _font; }
  [[nodiscard]] const ChartText& leftTitle() const { return _leftTitle; }
  [[nodiscard]] const ChartText& rightTitle() const { return _rightTitle; }
  // One per horizontal grid line, bottom first; empty for an axis without range.
  [[nodiscard]] const std::vector<ChartText>& leftTicks() const { return _leftTicks; }
  [[nodiscard]] const std::vector<ChartText>& rightTicks() const { return _rightTicks; }
  // One per item; empty where the formatter gave no label.
  [[nodiscard]] const std::vector<ChartText>& xLabels() const { return _xLabels; }
  // Layout passes so far (a frame of the long press adds none).
  [[nodiscard]] int layoutCount() const { return _layoutCount; }

private:
  QFont _font;
  ChartText _leftTitle;
  ChartText _rightTitle;
  std::vector<ChartText> _leftTicks;
  std::vector<ChartText> _rightTicks;
  std::vector<ChartText> _xLabels;
  QSizeF _linesSize;
  std::vector<QPainterPath> _lineOutlines;
  int _layoutCount = 0;
};

// The long-press cross with its three boxes, laid out when the press moves.
struct MixChartTarget {
  QPointF position;
  // Index of the item whose slot holds the press.
  int item = -1;
  ChartText left;
  ChartText right;
  ChartText label;
  qreal textHeight = 0;

  // None when the press lies outside the plot's rows or the chart's width.
  [[nodiscard]] static std::optional<MixChartTarget> make(const ChartConfig& config, const theme::MixChartStyle& style,
                                                          const QFont& font, QSizeF size, QPointF position);
};

class MixChartPainter final {
public:
  // `barStepCap`: the widest bar step, already scaled to the window.
  MixChartPainter(const ChartConfig& config, const MixChartTexts& texts, const theme::MixChartStyle& style,
                  qreal barStepCap, const MixChartTarget* target = nullptr);

  void paint(QPainter& p, QSizeF size) const;
  // Everything but the long-press target, and the target alone.
  void paintBase(QPainter& p, QSizeF size) const;
  void paintTarget(QPainter& p, QSizeF size) const;

  // Grid line rows, bottom first; the first is the baseline.
  [[nodiscard]] static std::vector<qreal> horizontalLineDx(const theme::MixChartStyle& style, qreal height,
                                                           int lineCount);
  // Vertical grid line columns.
  [[nodiscard]] std::vector<qreal> verticalDy(qreal width) const;
  // Bars in drawing order with their colours.
  struct Bar {
    QRectF rect;
    QColor color;
  };
  [[nodiscard]] std::vector<Bar> bars(QSizeF size) const;
  // Per visible line series in order: its points.
  [[nodiscard]] std::vector<std::vector<QPointF>> linePoints(QSizeF size) const;
  // The anchor of item i's x label.
  [[nodiscard]] qreal xLabelAnchor(int i, qreal width) const;
  // The pen of a line series (its outline is made with it).
  [[nodiscard]] QPen linePen(const QColor& color) const;
  // The item whose slot holds x, clamped to the first and the last.
  [[nodiscard]] static int itemAt(const theme::MixChartStyle& style, qreal x, qreal width, int count);

private:
  [[nodiscard]] qreal valueRow(double value, bool rightAxis, qreal height) const;

  const ChartConfig& _config;
  const MixChartTexts& _texts;
  const theme::MixChartStyle& _style;
  qreal _barStepCap;
  const MixChartTarget* _target;
};

}  // namespace qorvi::module::finance
