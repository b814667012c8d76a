// The width W of the two y-axis columns: 60, or 8 per character of the
// largest visible price as written once that passes seven characters.
#pragma once

#include "app/module/utils/kline_chart/component/setting/chart_enums.h"
#include "app/module/utils/kline_chart/model/kline_enums.h"
#include "app/module/utils/kline_chart/model/kline_vo.h"

#include <span>

namespace qorvi::kline {

class StockCandlePainter;
struct KLineConfig;

class KLineComputeState {
public:
  // From the painter's visible points: time-sharing prices, closes for the
  // line styles (the style as given, before thin candles switch), else highs.
  void compute(std::span<const KlineVOPtr> points, const StockCandlePainter& painter);

  [[nodiscard]] double yAxisWidth() const { return _yAxisWidth; }

  // W for a formatted largest value.
  [[nodiscard]] static double widthForText(const QString& text);
  // The largest finite value the rule reads, 0 for none.
  [[nodiscard]] static double largestValue(std::span<const KlineVOPtr> points, KlineType type, ElementStyle style);

private:
  double _yAxisWidth = 0;
};

// The same width for the chart's controller, before a painter exists:
// time-sharing prices or highs whatever the style.
class YAxisWidthCalculator {
public:
  [[nodiscard]] static double calculate(const KLineConfig& config, std::span<const KlineVOPtr> points,
                                        bool isTimeSharing, KlineMarket market, SecurityType securityType);
};

}  // namespace qorvi::kline
