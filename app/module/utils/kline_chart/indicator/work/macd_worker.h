// MACD 12/26/9: DIF of the two averages, DEA its average, the bar twice their difference.
#pragma once

#include "app/module/utils/kline_chart/indicator/work/indicator_worker.h"

namespace qorvi::kline::indicator {

class MACDWorker final : public IndicatorWorker {
public:
  explicit MACDWorker(const Request* request) : IndicatorWorker(request) {}
  [[nodiscard]] QString workerTag() const override { return QStringLiteral("macd"); }
  [[nodiscard]] int valueSlot() const override { return slot::kMacd; }
  [[nodiscard]] int dependsDepth() const override { return 1; }
  bool calculate(IndicatorModel& node, Depends depends) override;
  [[nodiscard]] bool isCacheValid(const RawModel& raw, const IndicatorModel& cached) const override;
};

}  // namespace qorvi::kline::indicator
