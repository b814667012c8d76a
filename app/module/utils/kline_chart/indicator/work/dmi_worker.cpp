#include "app/module/utils/kline_chart/indicator/work/dmi_worker.h"

#include <cmath>

namespace qorvi::kline::indicator {

bool DMIWorker::calculate(IndicatorModel& node, Depends depends) {
  const RawModel& r = node.raw;
  DMI v;
  if (depends.empty()) {
    v.tr = r.high - r.low;
    v.pdi = v.mdi = v.dx = v.plusDM = v.minusDM = 0;
    node.setDmi(v);
    return true;
  }
  const RawModel& p = depends.front()->raw;
  v.tr = nanMax(nanMax(std::abs(r.high - r.low), std::abs(r.high - p.close)), std::abs(r.low - p.close));
  const double up = r.high - p.high;
  const double down = p.low - r.low;
  v.plusDM = up > 0 && up > down ? up : 0;
  v.minusDM = down > 0 && down > v.plusDM ? down : 0;
  double trSum = v.tr;
  double plusSum = v.plusDM;
  double minusSum = v.minusDM;
  for (const IndicatorModel* d : depends) {
    const DMI* e = d->dmi();
    if (e == nullptr) throw IndicatorFailure(Error::kHistoryMissing);
    trSum += e->tr;
    plusSum += e->plusDM;
    minusSum += e->minusDM;
  }
  const double count = static_cast<double>(depends.size() + 1);
  const double averageTr = trSum / count;
  if (averageTr != 0) {
    v.pdi = plusSum / count * 100 / averageTr;
    v.mdi = minusSum / count * 100 / averageTr;
  } else {
    v.pdi = v.mdi = 0;
  }
  v.dx = v.mdi + v.pdi != 0 ? std::abs(v.mdi - v.pdi) / (v.mdi + v.pdi) * 100 : 0;
  if (depends.size() >= 5) {
    double dxSum = v.dx;
    for (std::size_t i = 0; i < 5; ++i) dxSum += depends[i]->dmi()->dx;
    v.adx = dxSum / 6;
    const double fifth = depends[4]->dmi()->adx;
    v.adxr = std::isnan(fifth) ? kNaN : (v.adx + fifth) / 2;
  }
  node.setDmi(v);
  return true;
}

bool DMIWorker::isCacheValid(const RawModel& raw, const IndicatorModel& cached) const {
  const RawModel& c = cached.raw;
  return raw.low == c.low && raw.high == c.high && raw.close == c.close && !invalid(cached.dmi());
}

}  // namespace qorvi::kline::indicator
