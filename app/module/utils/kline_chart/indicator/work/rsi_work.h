// Relative strength over 6, 12 and 24 bars, from running averages of gains and of absolute changes.
#pragma once

#include "app/module/utils/kline_chart/indicator/work/indicator_worker.h"

namespace qorvi::kline::indicator {

class RSIWork final : public IndicatorWorker {
public:
  explicit RSIWork(const Request* request) : IndicatorWorker(request) {}
  [[nodiscard]] QString workerTag() const override { return QStringLiteral("rsi"); }
  [[nodiscard]] int valueSlot() const override { return slot::kRsi; }
  [[nodiscard]] int dependsDepth() const override { return 1; }
  bool calculate(IndicatorModel& node, Depends depends) override;
  [[nodiscard]] bool isCacheValid(const RawModel& raw, const IndicatorModel& cached) const override;
};

}  // namespace qorvi::kline::indicator
