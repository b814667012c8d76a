// Parabolic SAR: starts after three bars; the extreme of a run is taken over the bars back to its last reversal, however far back that lies.
#pragma once

#include "app/module/utils/kline_chart/indicator/work/indicator_worker.h"

namespace qorvi::kline::indicator {

class SARWork final : public IndicatorWorker {
public:
  static constexpr double kAfStart = 0.02;
  static constexpr double kAfStep = 0.02;
  static constexpr double kAfMax = 0.2;

  explicit SARWork(const Request* request) : IndicatorWorker(request) {}
  [[nodiscard]] QString workerTag() const override { return QStringLiteral("sar"); }
  [[nodiscard]] int valueSlot() const override { return slot::kSar; }
  [[nodiscard]] int dependsDepth() const override { return 3; }
  bool calculate(IndicatorModel& node, Depends depends) override;
  [[nodiscard]] bool isCacheValid(const RawModel& raw, const IndicatorModel& cached) const override;
};

}  // namespace qorvi::kline::indicator
