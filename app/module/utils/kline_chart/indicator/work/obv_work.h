// On-balance volume: the volume added on a rise, taken off on a fall.
#pragma once

#include "app/module/utils/kline_chart/indicator/work/indicator_worker.h"

namespace qorvi::kline::indicator {

class OBVWork final : public IndicatorWorker {
public:
  explicit OBVWork(const Request* request) : IndicatorWorker(request) {}
  [[nodiscard]] QString workerTag() const override { return QStringLiteral("obv"); }
  [[nodiscard]] int valueSlot() const override { return slot::kObv; }
  [[nodiscard]] int dependsDepth() const override { return 1; }
  bool calculate(IndicatorModel& node, Depends depends) override;
  [[nodiscard]] bool isCacheValid(const RawModel& raw, const IndicatorModel& cached) const override;
};

}  // namespace qorvi::kline::indicator
