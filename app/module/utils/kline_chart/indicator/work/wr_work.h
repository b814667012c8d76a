// Williams %R over a 14-bar window.
#pragma once

#include "app/module/utils/kline_chart/indicator/work/indicator_worker.h"

namespace qorvi::kline::indicator {

class WRWork final : public IndicatorWorker {
public:
  explicit WRWork(const Request* request) : IndicatorWorker(request) {}
  [[nodiscard]] QString workerTag() const override { return QStringLiteral("wr"); }
  [[nodiscard]] int valueSlot() const override { return slot::kWr; }
  [[nodiscard]] int dependsDepth() const override { return 13; }
  bool calculate(IndicatorModel& node, Depends depends) override;
  [[nodiscard]] bool isCacheValid(const RawModel& raw, const IndicatorModel& cached) const override;
};

}  // namespace qorvi::kline::indicator
