// Exponential moving average of the close, seeded with the first close.
#pragma once

#include "app/module/utils/kline_chart/indicator/work/indicator_worker.h"

namespace qorvi::kline::indicator {

class PriceEmaWork final : public IndicatorWorker {
public:
  PriceEmaWork(const Request* request, int n) : IndicatorWorker(request), _n(n) {}
  [[nodiscard]] QString workerTag() const override;
  [[nodiscard]] int valueSlot() const override { return slot::kPriceEma + slot::periodIndex(_n); }
  [[nodiscard]] int dependsDepth() const override { return 1; }
  bool calculate(IndicatorModel& node, Depends depends) override;
  [[nodiscard]] bool isCacheValid(const RawModel& raw, const IndicatorModel& cached) const override;

private:
  int _n;
};

}  // namespace qorvi::kline::indicator
