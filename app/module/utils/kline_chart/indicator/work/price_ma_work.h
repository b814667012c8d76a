// Moving average of the close over n bars.
#pragma once

#include "app/module/utils/kline_chart/indicator/work/indicator_worker.h"

namespace qorvi::kline::indicator {

class PriceMaWork final : public IndicatorWorker {
public:
  PriceMaWork(const Request* request, int n) : IndicatorWorker(request), _n(n) {}
  [[nodiscard]] QString workerTag() const override;
  [[nodiscard]] int valueSlot() const override { return slot::kPriceMa + slot::periodIndex(_n); }
  [[nodiscard]] int dependsDepth() const override { return _n - 1; }
  bool calculate(IndicatorModel& node, Depends depends) override;
  [[nodiscard]] bool isCacheValid(const RawModel& raw, const IndicatorModel& cached) const override;
  [[nodiscard]] int n() const { return _n; }

private:
  int _n;
};

}  // namespace qorvi::kline::indicator
