#include "app/module/utils/market/hsg/widget/quote_change_mode.h"

#include <algorithm>
#include <cstdint>

namespace qorvi::module::market::hsg {

std::vector<int> QuoteChangeMode::values(const MarketStatisticsBean& s, bool showLimit) {
  std::vector<int> v;
  v.reserve(11);
  if (showLimit) v.push_back(s.limitDown);
  v.insert(v.end(), {s.fall4, s.fall3, s.fall2, s.fall1, s.flat, s.rise1, s.rise2, s.rise3, s.rise4});
  if (showLimit) v.push_back(s.limitUp);
  return v;
}

QStringList QuoteChangeMode::titles(bool showLimit) {
  QStringList t;
  if (showLimit) t << QStringLiteral("跌停");
  t << QStringLiteral("≤-7") << QStringLiteral("-7~-5") << QStringLiteral("-5~-3") << QStringLiteral("-3~0")
    << QStringLiteral("平") << QStringLiteral("0~3") << QStringLiteral("3~5") << QStringLiteral("5~7")
    << QStringLiteral("≥7");
  if (showLimit) t << QStringLiteral("涨停");
  return t;
}

int QuoteChangeMode::biggest(const MarketStatisticsBean& statistics, bool showLimit) {
  const std::vector<int> v = values(statistics, showLimit);
  return v.empty() ? -1 : *std::max_element(v.begin(), v.end());
}

std::array<int, 3> QuoteChangeMode::weights(int fall, int flat, int rise) {
  const std::int64_t total = std::int64_t(fall) + flat + rise;
  if (total == 0) return {0, 0, 0};
  const int floor = static_cast<int>(0.02 * double(total));
  auto weight = [&](int count) { return double(count) / double(total) < 0.02 ? floor : count; };
  return {weight(fall), weight(flat), weight(rise)};
}

}  // namespace qorvi::module::market::hsg
