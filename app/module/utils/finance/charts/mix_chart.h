// The mixed bar-line chart: bar and line series over one row of x positions
// against a left and a right value axis, with a legend below. Grouped series
// show one at a time; a tap on a grouped series in the legend switches the
// group. Pressing and holding the plot shows a cross with both axis values and
// the item's label; it goes away a second after the button is released.
//
// Texts are laid out once per data, width or theme change; a frame of the
// long press lays out only the target's three texts, when the press moves.
#pragma once

#include "app/module/utils/finance/charts/mix_chart_data.h"
#include "app/module/utils/finance/charts/mix_chart_painter.h"
#include "clock/timer.h"

#include <QMap>
#include <QWidget>
#include <optional>
#include <vector>

namespace qorvi::clock {
class Clock;
}

namespace qorvi::ui {
class StatusPlaceholder;
}

namespace qorvi::module::finance {

class MixChart;

// The painted chart area and its long press.
class MixChartCanvas final : public QWidget {
  Q_OBJECT

public:
  explicit MixChartCanvas(MixChart& chart);

  void onLongPressStart(QPointF position);
  void onLongPressMoveUpdate(QPointF position);
  void onLongPressEnd(QPointF position);

  [[nodiscard]] const std::optional<QPointF>& position() const { return _position; }
  [[nodiscard]] const std::optional<MixChartTarget>& target() const { return _target; }
  [[nodiscard]] bool hideTimerActive() const { return _hideTimer.active(); }
  // The chart's own size (the x labels run below it).
  [[nodiscard]] QSizeF chartSize() const;
  [[nodiscard]] qreal barStepCap() const;
  // Target layouts so far.
  [[nodiscard]] int targetLayoutCount() const { return _targetLayoutCount; }
  // The target again for the current data (a new configuration).
  void refreshTarget();

protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

private:
  void updatePosition(std::optional<QPointF> position);

  MixChart& _chart;
  std::optional<QPointF> _position;
  std::optional<MixChartTarget> _target;
  clock::Timer _hideTimer;
  bool _pressing = false;
  int _targetLayoutCount = 0;
};

class MixChart final : public QWidget {
  Q_OBJECT

public:
  // `clock`: the hide timer's (the process clock when null).
  explicit MixChart(MixChartParams params, QWidget* parent = nullptr, clock::Clock* clock = nullptr);
  ~MixChart() override;

  // A rebuild by the owner with new data or series: the user's choice within
  // each group survives; ungrouped series take the owner's flags.
  void setParams(MixChartParams params);

  [[nodiscard]] const ChartConfig& chartConfig() const { return _chartConfig; }
  [[nodiscard]] const std::vector<MixChartSerieConfig>& series() const { return _series; }
  // Group key to the positions of its series, in series order.
  [[nodiscard]] const QMap<QString, std::vector<int>>& groups() const { return _groups; }

  // A tap on the legend entry of series `index`.
  void onBarTap(int index);
  // Legend entries in this widget's coordinates, in series order.
  [[nodiscard]] std::vector<QRectF> legendRects() const;

  // Null while there is no data.
  [[nodiscard]] MixChartCanvas* canvas() const { return _canvas; }
  [[nodiscard]] ui::StatusPlaceholder* placeholder() const { return _placeholder; }
  [[nodiscard]] const MixChartTexts& texts(qreal width);
  [[nodiscard]] int textLayoutCount() const { return _texts.layoutCount(); }
  [[nodiscard]] clock::Clock& clock() const;

  [[nodiscard]] QSize sizeHint() const override;
  [[nodiscard]] QSize minimumSizeHint() const override;

protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void changeEvent(QEvent* event) override;

private:
  void initGroup();
  void updateGroup(std::vector<MixChartSerieConfig> next);
  void geneConfig();
  void rebuildChildren();
  void place();
  void layoutLegend();
  [[nodiscard]] int fixedHeight() const;

  MixChartParams _params;
  std::vector<MixChartSerieConfig> _series;
  QMap<QString, std::vector<int>> _groups;
  ChartConfig _chartConfig;
  clock::Clock* _clock;
  MixChartTexts _texts;
  qreal _textsWidth = -1;
  bool _textsValid = false;
  struct LegendEntry {
    QRectF rect;
    QRectF mark;
    ChartText name;
  };
  std::vector<LegendEntry> _legend;
  bool _legendValid = false;
  MixChartCanvas* _canvas = nullptr;
  ui::StatusPlaceholder* _placeholder = nullptr;
};

}  // namespace qorvi::module::finance
