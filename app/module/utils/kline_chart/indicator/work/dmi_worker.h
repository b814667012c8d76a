// Directional movement over 14 bars: +DI, -DI, ADX over six DX and ADXR with the fifth earlier ADX.
#pragma once

#include "app/module/utils/kline_chart/indicator/work/indicator_worker.h"

namespace qorvi::kline::indicator {

class DMIWorker final : public IndicatorWorker {
public:
  explicit DMIWorker(const Request* request) : IndicatorWorker(request) {}
  [[nodiscard]] QString workerTag() const override { return QStringLiteral("dmi"); }
  [[nodiscard]] int valueSlot() const override { return slot::kDmi; }
  [[nodiscard]] int dependsDepth() const override { return 13; }
  // Always gives a value. An earlier bar without one means the chain reaches
  // into a history computed without DMI: that ends the computation as
  // history missing.
  bool calculate(IndicatorModel& node, Depends depends) override;
  [[nodiscard]] bool isCacheValid(const RawModel& raw, const IndicatorModel& cached) const override;
};

}  // namespace qorvi::kline::indicator
