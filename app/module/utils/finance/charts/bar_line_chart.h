// Report values of one security over a short row of periods: amounts as bars
// on a left axis and growth rates as lines on a right axis, over four grid
// lines, with a value table under the drawing. Pressing a bar, a dot or a
// table column highlights that period while the press lasts.
//
// The entry animation wraps the press layer, which wraps one painted canvas
// (drawing and table). Texts are laid out once per data, size or theme change;
// the frames of either animation only draw.
#pragma once

#include "app/module/utils/finance/charts/axis_range.h"
#include "app/module/utils/finance/charts/bar_line_chart_config.h"
#include "app/module/utils/finance/charts/bar_line_chart_texts.h"

#include <QRectF>
#include <QWidget>

namespace qorvi::module::finance {

class BarLineChartCanvas;
class ChartGestureWidget;
class PrecentAnimationWidget;

class BarLineChart final : public QWidget {
  Q_OBJECT

public:
  using Config = BarLineChartConfig;

  explicit BarLineChart(Config config, QWidget* parent = nullptr);
  ~BarLineChart() override;

  // A rebuild of the chart by its owner: new bounds before the next paint; the
  // entry animation starts again only when the data differs.
  void setConfig(Config config);
  [[nodiscard]] const Config& config() const { return _config; }
  [[nodiscard]] const AxisBounds& bounds() const { return _bounds; }

  [[nodiscard]] ChartGestureWidget& gesture() const { return *_gesture; }
  [[nodiscard]] PrecentAnimationWidget& entryAnimation() const { return *_entry; }
  // The painted drawing and table.
  [[nodiscard]] QWidget* canvas() const;
  // The drawing and the value table, in this widget's coordinates.
  [[nodiscard]] QRectF drawingRect() const;
  [[nodiscard]] QRectF tableRect() const;
  // Text layout passes so far.
  [[nodiscard]] int textLayoutCount() const { return _texts.layoutCount(); }

  [[nodiscard]] QSize sizeHint() const override;
  [[nodiscard]] QSize minimumSizeHint() const override;

private:
  friend class BarLineChartCanvas;
  void onShapePressed(int period);
  void onShapePressedReleased(int period);
  // The texts, laid out again when stale.
  const BarLineChartTexts& texts(qreal width);
  void invalidateTexts() { _textsValid = false; }
  [[nodiscard]] int fixedHeight() const;

  Config _config;
  AxisBounds _bounds;
  BarLineChartTexts _texts;
  qreal _textsWidth = -1;
  bool _textsValid = false;
  PrecentAnimationWidget* _entry = nullptr;
  ChartGestureWidget* _gesture = nullptr;
  BarLineChartCanvas* _canvas = nullptr;
};

}  // namespace qorvi::module::finance
