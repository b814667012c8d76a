// The volume pane: one bar per visible slot in its candle's colour (the
// amount for an index), from 0 to the window's largest value, with the 5-,
// 10- and 20-period volume averages on candle charts of non-indexes that show
// a main indicator.
#pragma once

#include "app/module/utils/kline_chart/component/renderer/stock_indicator_renderer.h"
#include "app/module/utils/kline_chart/model/kline_vo.h"

#include <functional>

namespace qorvi::kline {

class MAVOLRenderer final : public StockIndicatorRenderer {
public:
  MAVOLRenderer(StockCandlePainter& painter, SecondaryIndicator indicator, int index);

  void prepare(QPainter& painter, QSizeF size) override;
  void renderChart(QPainter& painter, QSizeF size) override;
  void drawElements(QPainter& painter) override;
  void fillTopText(std::vector<TextSpan>& spans) override;
  void drawMaN(QPainter& painter);
  void renderMaN(const std::function<double(const KlineVO&)>& valueOf, const QColor& color, QPainter& painter);

  // Nothing traded in the window: no scale, so no axis labels.
  [[nodiscard]] bool hasRange() const override { return _maxValue > 0; }
  [[nodiscard]] double displayMaxValue() const override { return _maxValue; }
  [[nodiscard]] double displayMinValue() const override { return 0; }
  [[nodiscard]] QString displayValueSuffix() const override { return QStringLiteral("股"); }
  [[nodiscard]] bool displayValueNoSuffix() const override { return false; }
  [[nodiscard]] int displayValuePoint() const override { return 2; }

  // The amount for an index, else the volume.
  [[nodiscard]] double valueOf(const KlineVO& point) const;

private:
  double _maxValue = 0;
};

}  // namespace qorvi::kline
