// Bollinger band: 20-bar mean of the close and two population standard deviations either side.
#pragma once

#include "app/module/utils/kline_chart/indicator/work/indicator_worker.h"

namespace qorvi::kline::indicator {

class BollWorker final : public IndicatorWorker {
public:
  static constexpr int kPeriod = 20;
  static constexpr double kWidth = 2;

  explicit BollWorker(const Request* request) : IndicatorWorker(request) {}
  [[nodiscard]] QString workerTag() const override { return QStringLiteral("boll"); }
  [[nodiscard]] int valueSlot() const override { return slot::kBoll; }
  [[nodiscard]] int dependsDepth() const override { return kPeriod - 1; }
  bool calculate(IndicatorModel& node, Depends depends) override;
  [[nodiscard]] bool isCacheValid(const RawModel& raw, const IndicatorModel& cached) const override;
};

}  // namespace qorvi::kline::indicator
