// The levels of the rise and fall distribution, left to right: the limit-down
// count (with limits), the four falling buckets, the unchanged, the four rising
// buckets, the limit-up count (with limits).
#pragma once

#include "app/module/utils/market/hsg/mode/market_statistics_bean.h"

#include <QStringList>
#include <array>
#include <vector>

namespace qorvi::module::market::hsg {

class QuoteChangeMode final {
public:
  QuoteChangeMode() = delete;

  // 11 counts with limits, 9 without.
  [[nodiscard]] static std::vector<int> values(const MarketStatisticsBean& statistics, bool showLimit);
  // Fixed texts, not localised.
  [[nodiscard]] static QStringList titles(bool showLimit);
  // The largest of the counts.
  [[nodiscard]] static int biggest(const MarketStatisticsBean& statistics, bool showLimit);

  // The widths the fall, flat and rise pieces of the rise-versus-fall bar
  // share: each count, except that a count below 2 % of the total takes the
  // integer part of 2 % of the total; all 0 when the total is 0.
  [[nodiscard]] static std::array<int, 3> weights(int fall, int flat, int rise);
};

}  // namespace qorvi::module::market::hsg
