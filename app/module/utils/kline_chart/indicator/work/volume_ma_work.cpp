#include "app/module/utils/kline_chart/indicator/work/volume_ma_work.h"

#include <cmath>

namespace qorvi::kline::indicator {

QString VolumeMAWork::workerTag() const { return QStringLiteral("volumeMa") + QString::number(_n); }

bool VolumeMAWork::calculate(IndicatorModel& node, Depends depends) {
  if (static_cast<int>(depends.size()) < _n - 1) return false;
  double sum = node.raw.volume;
  const DependsSeries* gathered = series();
  if (gathered != nullptr && gathered->count >= depends.size()) {
    for (std::size_t i = 0; i < depends.size(); ++i) sum += gathered->volumes[i];
  } else {
    for (const IndicatorModel* d : depends) sum += d->raw.volume;
  }
  const double value = sum / static_cast<double>(depends.size() + 1);
  if (std::isnan(value)) return false;
  VolumeMA ma;
  ma.value = value;
  return node.setVolumeMaN(_n, ma);
}

bool VolumeMAWork::isCacheValid(const RawModel& raw, const IndicatorModel& cached) const {
  return raw.volume == cached.raw.volume && !invalid(cached.getVolumeMaN(_n));
}

}  // namespace qorvi::kline::indicator
