// Moving average of the volume over n bars.
#pragma once

#include "app/module/utils/kline_chart/indicator/work/indicator_worker.h"

namespace qorvi::kline::indicator {

class VolumeMAWork final : public IndicatorWorker {
public:
  VolumeMAWork(const Request* request, int n) : IndicatorWorker(request), _n(n) {}
  [[nodiscard]] QString workerTag() const override;
  [[nodiscard]] int valueSlot() const override { return slot::kVolumeMa + slot::periodIndex(_n); }
  [[nodiscard]] int dependsDepth() const override { return _n - 1; }
  bool calculate(IndicatorModel& node, Depends depends) override;
  // Only the volume counts: a new close leaves the volume averages standing.
  [[nodiscard]] bool isCacheValid(const RawModel& raw, const IndicatorModel& cached) const override;

private:
  int _n;
};

}  // namespace qorvi::kline::indicator
