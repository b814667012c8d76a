#include "app/module/utils/finance/charts/pie_data_item.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace qorvi::module::finance::pie {

namespace {

bool hasNegativeValue(const DataItem& item) { return item.value && *item.value < 0; }

}  // namespace

std::vector<DataItem> filterList(std::vector<DataItem> data) {
  if (std::any_of(data.begin(), data.end(), hasNegativeValue)) {
    std::vector<DataItem> kept;
    double sum = 0;
    for (const DataItem& item : data) {
      // A value that is not finite says nothing about the share: left out like a missing one.
      if (!item.value || !std::isfinite(*item.value) || *item.value < 0) continue;
      kept.push_back({item.name, item.ratio, item.value, item.color, std::nullopt});
      sum += *item.value;
    }
    // Nothing left to share, or a whole of 0: every ratio would be 0/0.
    if (!(sum > 0) || !std::isfinite(sum)) return {};
    for (DataItem& item : kept) item.ratio = *item.value / sum * 100;
    data = std::move(kept);
  }
  for (DataItem& item : data) {
    const double ratio = item.ratio && std::isfinite(*item.ratio) ? *item.ratio : 0.0;
    item.angle = ratio * 2 * std::numbers::pi / 100;
  }
  return data;
}

}  // namespace qorvi::module::finance::pie
