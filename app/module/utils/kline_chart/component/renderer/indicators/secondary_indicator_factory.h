// The pane renderer of each secondary indicator. NONE has no builder: it gets
// no renderer but still takes a pane's height.
#pragma once

#include "app/module/utils/kline_chart/component/setting/chart_enums.h"

#include <functional>
#include <map>
#include <memory>

namespace qorvi::kline {

class StockCandlePainter;
class StockIndicatorRenderer;

class SecondaryIndicatorFactory {
public:
  using Builder =
      std::function<std::unique_ptr<StockIndicatorRenderer>(StockCandlePainter&, SecondaryIndicator, int index)>;

  SecondaryIndicatorFactory();

  // Null for an indicator without a builder.
  [[nodiscard]] std::unique_ptr<StockIndicatorRenderer> build(StockCandlePainter& painter,
                                                              SecondaryIndicator indicator, int index) const;
  [[nodiscard]] bool hasBuilder(SecondaryIndicator indicator) const { return _builders.contains(indicator); }

private:
  std::map<SecondaryIndicator, Builder> _builders;
};

}  // namespace qorvi::kline
