// Stochastic KDJ over a 9-bar window.
#pragma once

#include "app/module/utils/kline_chart/indicator/work/indicator_worker.h"

namespace qorvi::kline::indicator {

class KDJWorker final : public IndicatorWorker {
public:
  explicit KDJWorker(const Request* request) : IndicatorWorker(request) {}
  [[nodiscard]] QString workerTag() const override { return QStringLiteral("kdj"); }
  [[nodiscard]] int valueSlot() const override { return slot::kKdj; }
  [[nodiscard]] int dependsDepth() const override { return 8; }
  bool calculate(IndicatorModel& node, Depends depends) override;
  [[nodiscard]] bool isCacheValid(const RawModel& raw, const IndicatorModel& cached) const override;
};

}  // namespace qorvi::kline::indicator
